// SPDX-License-Identifier: MIT
// Which copies of one pool entry are free, one bit per copy in creation order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// The free marks of one pool entry's copies. Finding the first marked copy costs a word
// per 64 copies at most, however many are in use, instead of a look at every copy.
class FreeCopies {
public:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // Marks one more copy, the last in creation order.
    void Add(bool free);
    void Mark(std::size_t index, bool free);
    // The first copy marked free, or None.
    std::size_t First();
    std::size_t Size() const { return _size; }

private:
    std::vector<std::uint64_t> _words;
    std::size_t _size = 0;
    // No word before this one has a mark.
    std::size_t _firstWord = 0;
};

}  // namespace game
