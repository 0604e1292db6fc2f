// SPDX-License-Identifier: MIT
// Counts the heap allocations of the calling thread, for the steady-frame statistics.
#pragma once

#include <cstdint>

namespace engine {

// Every `new` of the program goes through the counting allocator of Allocations.cpp;
// pools that keep memory for reuse count only what they take from the heap.
// Note: counts per thread, so that a renderer's worker threads do not blur the figure of
// the main thread, where the frames run.
class Allocations {
public:
    // Allocations made by this thread since it started.
    static std::uint64_t Count();
};

}  // namespace engine
