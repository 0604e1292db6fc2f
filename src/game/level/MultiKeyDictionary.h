// SPDX-License-Identifier: MIT
// A map whose values are maps: look up by an outer key, then by an inner key.
#pragma once

#include <map>

namespace game {

// Map from T1 to a map from T2 to T3. Indexing by a T1 key that is missing adds an empty
// inner map under it.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
public:
    // True only when key1 is present and its inner map holds key2; adds nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
};

}  // namespace game
