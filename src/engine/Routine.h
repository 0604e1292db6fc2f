// SPDX-License-Identifier: MIT
// Timed routines: coroutines owned by a component that wait frames or scaled seconds.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// Older libc++ (the WebAssembly toolchain's) has the same machinery under experimental.
#include <experimental/coroutine>
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/BlockPool.h"

namespace engine {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, Seconds, Until };

// The body of a timed routine: a coroutine returning Routine.
//   Routine Blink() { while (true) { Flip(); co_await WaitForSeconds{0.2f}; } }
// Start it with Component::StartRoutine; it runs at once up to its first wait.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;
        std::function<bool()> until;

        Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        // Frames come from the engine's block pool: a routine started for every knocked
        // brick reuses the frame of one that ended.
        static void* operator new(std::size_t size) { return BlockPool::Shared().Allocate(size); }
        static void operator delete(void* frame, std::size_t size) { BlockPool::Shared().Free(frame, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// Waits the given scaled seconds, counted from the frame in which the wait began.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

// Waits (checked once a frame, from the next frame on) until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = condition;
    }
    void await_resume() const noexcept {}
};

// Identifies one started routine, for StopRoutine. 0 means none was started.
using RoutineId = std::uint64_t;

}  // namespace engine
