// SPDX-License-Identifier: MIT
// The browser build runs on one thread. SDL's thread code still names the calls that set a
// thread's priority, which this single-threaded C library leaves out; here they say "not
// supported" (no thread is ever started for them to act on).
#include <cerrno>
#include <pthread.h>
#include <sched.h>

extern "C" {

int sched_get_priority_min(int) { return -1; }
int sched_get_priority_max(int) { return -1; }
int pthread_getschedparam(pthread_t, int*, struct sched_param*) { return ENOSYS; }
int pthread_setschedparam(pthread_t, int, const struct sched_param*) { return ENOSYS; }

}
