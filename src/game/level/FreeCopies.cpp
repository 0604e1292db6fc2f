// SPDX-License-Identifier: MIT
// Which copies of one pool entry are free, one bit per copy in creation order.
#include "game/level/FreeCopies.h"

#include <bit>

namespace game {

void FreeCopies::Add(bool free) {
    if (_size % 64 == 0) _words.push_back(0);
    ++_size;
    Mark(_size - 1, free);
}

void FreeCopies::Mark(std::size_t index, bool free) {
    const std::size_t word = index / 64;
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if (free) {
        _words[word] |= bit;
        if (word < _firstWord) _firstWord = word;
    } else {
        _words[word] &= ~bit;
    }
}

std::size_t FreeCopies::First() {
    while (_firstWord < _words.size() && _words[_firstWord] == 0) ++_firstWord;
    if (_firstWord == _words.size()) return None;
    return _firstWord * 64 + static_cast<std::size_t>(std::countr_zero(_words[_firstWord]));
}

}  // namespace game
