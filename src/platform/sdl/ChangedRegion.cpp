// SPDX-License-Identifier: MIT
// The part of the window a frame draws otherwise than the last one, as a few rectangles.
#include "platform/sdl/ChangedRegion.h"

#include <limits>

namespace platform {

namespace {

PixelRect Joined(PixelRect a, const PixelRect& b) {
    a.Include(b);
    return a;
}

// Pixels that joining two rectangles covers beyond what the two cover apart.
long long JoinCost(const PixelRect& a, const PixelRect& b) { return Joined(a, b).Area() - a.Area() - b.Area(); }

}  // namespace

void ChangedRegion::Include(const PixelRect& rect) {
    if (rect.Empty()) return;
    _rects[_count++] = rect;
    Settle(_count - 1);
    if (_count <= MaxRects) return;
    // One too many: join the two that cost the least to join.
    std::size_t bestA = 0, bestB = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t a = 0; a < _count; ++a)
        for (std::size_t b = a + 1; b < _count; ++b)
            if (const long long cost = JoinCost(_rects[a], _rects[b]); cost < best) {
                best = cost;
                bestA = a;
                bestB = b;
            }
    _rects[bestA].Include(_rects[bestB]);
    Remove(bestB);
    Settle(bestA < bestB ? bestA : bestA - 1);
}

void ChangedRegion::Include(const ChangedRegion& other) {
    for (std::size_t i = 0; i < other._count; ++i) Include(other._rects[i]);
}

void ChangedRegion::Settle(std::size_t i) {
    // Rectangles that overlap enough cover no more joined than apart: one scissor fewer.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t k = 0; k < _count; ++k) {
            if (k == i || JoinCost(_rects[i], _rects[k]) > 0) continue;
            _rects[i].Include(_rects[k]);
            Remove(k);
            if (k < i) --i;
            joined = true;
            break;
        }
    }
}

void ChangedRegion::Remove(std::size_t i) {
    for (std::size_t k = i + 1; k < _count; ++k) _rects[k - 1] = _rects[k];
    --_count;
}

long long ChangedRegion::Area() const {
    long long area = 0;
    for (std::size_t i = 0; i < _count; ++i) area += _rects[i].Area();
    return area;
}

PixelRect ChangedRegion::Bounds() const {
    PixelRect bounds;
    for (std::size_t i = 0; i < _count; ++i) bounds.Include(_rects[i]);
    return bounds;
}

}  // namespace platform
