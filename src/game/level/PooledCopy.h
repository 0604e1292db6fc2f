// SPDX-License-Identifier: MIT
// On every pool copy: tells its entry when the copy is given back and when it is borrowed.
#pragma once

#include <cstddef>

#include "engine/Component.h"

namespace game {

class FreeCopies;

// Added by the pool to each copy it makes. A copy is free while it is not active in the
// hierarchy, and whoever deactivates it or a parent gives it back: this keeps the entry's
// free marks in step, so that the pool finds the oldest free copy without looking at the
// ones in use.
// Note: the pool checks a marked copy before handing it out, so a mark that lags (a hook
// of another component borrowing while this copy is being activated) does no harm.
class PooledCopy : public engine::Component {
public:
    PooledCopy(FreeCopies& marks, std::size_t index) : _marks(&marks), _index(index) {}

    void OnEnable() override;
    void OnDisable() override;
    // The pool is going away before its copies: stop telling it.
    void Forget() { _marks = nullptr; }

private:
    FreeCopies* _marks;
    std::size_t _index;
};

}  // namespace game
