// SPDX-License-Identifier: MIT
// The part of the window a frame draws otherwise than the last one, as a few rectangles.
#pragma once

#include <array>
#include <cstddef>

#include "platform/sdl/PixelRect.h"

namespace platform {

// A set of window pixels held as at most MaxRects rectangles that cover it (and may cover
// somewhat more): what is added near something already held joins it, and when there
// would be too many, the two whose joining covers the fewest extra pixels are joined.
// Cheap to redraw a part of the window by: each rectangle is one scissor.
class ChangedRegion {
public:
    static constexpr std::size_t MaxRects = 4;

    static ChangedRegion Of(const PixelRect& rect) {
        ChangedRegion region;
        region.Include(rect);
        return region;
    }
    void Clear() { _count = 0; }
    void Include(const PixelRect& rect);
    void Include(const ChangedRegion& other);
    bool Empty() const { return _count == 0; }
    std::size_t Count() const { return _count; }
    const PixelRect& operator[](std::size_t i) const { return _rects[i]; }
    // Pixels of the rectangles added up (those where they overlap count twice).
    long long Area() const;
    // The smallest rectangle around all of it.
    PixelRect Bounds() const;

private:
    // Joins rectangle `i` with every other it is better joined with, until none is.
    void Settle(std::size_t i);
    void Remove(std::size_t i);

    std::array<PixelRect, MaxRects + 1> _rects{};
    std::size_t _count = 0;
};

}  // namespace platform
