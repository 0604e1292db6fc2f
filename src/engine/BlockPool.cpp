// SPDX-License-Identifier: MIT
// Size-class free lists over the heap.
#include "engine/BlockPool.h"

#include <bit>
#include <new>

namespace engine {

namespace {

// Room in front of a tagged block for its size, keeping the block 16-byte aligned.
constexpr std::size_t kTagRoom = 16;

}  // namespace

// Frees only the blocks waiting on the lists; blocks still handed out are not tracked, so they
// must be given back before the pool goes.
BlockPool::~BlockPool() {
    for (FreeBlock*& head : _free)
        while (head) {
            // The link lies inside the block itself, so it is read before the block is freed.
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
}

std::size_t BlockPool::ClassOf(std::size_t size) {
    if (size == 0) size = 1;
    // Rounds up to steps of 16: sizes 0 to 16 give class 0, 17 gives class 1 and 256 gives class
    // 15.
    if (size <= kSmallLimit) return (size + kSmallStep - 1) / kSmallStep - 1;
    if (size > kLargeLimit) return kClassCount;
    // 257..512 → first large class, and so on by powers of two.
    const std::size_t bits = static_cast<std::size_t>(std::bit_width(size - 1));  // 2^bits >= size
    // 257 and 512 both need 9 bits and give class 16; 513 needs 10 and gives class 17; 65536 needs
    // 16 and gives class 23, the last one.
    return kSmallLimit / kSmallStep + (bits - 9);
}

std::size_t BlockPool::ClassSize(std::size_t cls) {
    if (cls < kSmallLimit / kSmallStep) return (cls + 1) * kSmallStep;
    return std::size_t{1} << (cls - kSmallLimit / kSmallStep + 9);
}

void* BlockPool::Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (cls == kClassCount) {
        ++_heapRequests;
        return ::operator new(size);
    }
    if (FreeBlock* block = _free[cls]) {
        _free[cls] = block->next;
        --_freeCount[cls];
        return block;
    }
    ++_heapRequests;
    // Takes the full class size, not the requested one, since the block may later serve any size
    // of its class.
    return ::operator new(ClassSize(cls));
}

void BlockPool::Free(void* block, std::size_t size) {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (cls == kClassCount) {
        ::operator delete(block);
        return;
    }
    // The link overwrites the block's first bytes, so its old contents are gone from here on.
    auto* free = static_cast<FreeBlock*>(block);
    free->next = _free[cls];
    _free[cls] = free;
    ++_freeCount[cls];
}

void BlockPool::Keep(std::size_t size, std::size_t count) {
    const std::size_t cls = ClassOf(size);
    if (cls == kClassCount) return;
    // Blocks already free count towards the target, so repeating the call at once takes nothing
    // more.
    while (_freeCount[cls] < count) {
        ++_heapRequests;
        auto* free = static_cast<FreeBlock*>(::operator new(ClassSize(cls)));
        free->next = _free[cls];
        _free[cls] = free;
        ++_freeCount[cls];
    }
}

std::size_t BlockPool::FreeCount(std::size_t size) const {
    const std::size_t cls = ClassOf(size);
    return cls == kClassCount ? 0 : _freeCount[cls];
}

void* BlockPool::AllocateTagged(std::size_t size) {
    // The stored size includes the tag, so FreeTagged finds the same class again: a request for
    // 250 is kept as 266, in class 16.
    auto* raw = static_cast<unsigned char*>(Allocate(size + kTagRoom));
    *reinterpret_cast<std::size_t*>(raw) = size + kTagRoom;
    return raw + kTagRoom;
}

void BlockPool::FreeTagged(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kTagRoom;
    Free(raw, *reinterpret_cast<std::size_t*>(raw));
}

BlockPool& BlockPool::Shared() {
    static BlockPool* pool = new BlockPool();
    return *pool;
}

}  // namespace engine
