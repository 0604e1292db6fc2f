// SPDX-License-Identifier: MIT
// Free lists of memory blocks by size, so that steady play reuses memory instead of
// asking the heap again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// Hands out blocks of any size and keeps given-back blocks for the next request of the
// same size class; the heap is asked only when a class has nothing left. Blocks are
// aligned to 16 bytes. Blocks larger than the biggest class come from the heap and go
// straight back to it.
// Note: memory given back is kept for the life of the pool, never returned to the heap;
// one pool belongs to one thread (the engine's main thread).
class BlockPool {
public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least `size` bytes.
    void* Allocate(std::size_t size);
    // Gives back a block from Allocate of the same `size`.
    void Free(void* block, std::size_t size);

    // The same for callers that do not know the size when giving back: the size is kept
    // in front of the block.
    void* AllocateTagged(std::size_t size);
    void FreeTagged(void* block);

    // Takes blocks from the heap now, up to `count` free blocks of the class of `size`:
    // room for a peak of play met later without asking the heap then.
    void Keep(std::size_t size, std::size_t count);
    // Free blocks waiting in the class of `size` (0 for sizes beyond the largest class).
    std::size_t FreeCount(std::size_t size) const;

    // Blocks taken from the heap so far (for tests and statistics).
    std::uint64_t HeapRequests() const { return _heapRequests; }

    // The pool of the engine's main thread, shared by the physics and the routines.
    // Note: never destroyed, so that objects freed late at exit still find it.
    static BlockPool& Shared();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // 16-byte steps up to 256 bytes, then powers of two up to 64 kB.
    static constexpr std::size_t kSmallStep = 16;
    static constexpr std::size_t kSmallLimit = 256;
    static constexpr std::size_t kLargeLimit = 64 * 1024;
    static constexpr std::size_t kClassCount = kSmallLimit / kSmallStep + 8;  // 16 + 2^9..2^16

    // Class of a size, or kClassCount for sizes beyond the largest class.
    static std::size_t ClassOf(std::size_t size);
    static std::size_t ClassSize(std::size_t cls);

    std::array<FreeBlock*, kClassCount> _free{};
    std::array<std::size_t, kClassCount> _freeCount{};
    std::uint64_t _heapRequests = 0;
};

}  // namespace engine
