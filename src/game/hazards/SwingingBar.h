// SPDX-License-Identifier: MIT
// The bar of a swinging hazard, fitted to the track around the column it swings about.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace game {

class LevelGenerator;

// On the bar under a "RotatingObstacle" pivot. The bar lies along its pivot's local x and
// reaches _reach units to each side of the pivot, so that across the swing it sweeps the
// lanes next to its own on both sides; on a column by the edge its outer side stops at
// the edge of the track. Towards the safe lane of its row it reaches further, across that
// lane, however far the lane lies: every bar stands in the way of the route at some point
// of its swing. Fitted whenever the pivot has been placed somewhere else.
// Note: the track is centred on world x = 0; the swing is about the pivot's y axis, so
// the fit along local x holds at every angle of it.
class SwingingBar : public engine::Component {
public:
    // Units the bar reaches to each side of its pivot where the track allows.
    float _reach = 1.0f;
    // Half the width of the track: 8 columns of 1 unit.
    float _trackHalfWidth = 4.0f;
    // The safe path (set by the scene; without it the bar reaches _reach both ways).
    const LevelGenerator* _levelGenerator = nullptr;
    // Units the bar reaches past the middle of the safe lane, towards it.
    float _pastRoute = 0.5f;

    // Fits the bar when its pivot has moved sideways since the last fit.
    void Tick() override;
    // Fits the bar to its pivot's current column at once.
    void Fit();

    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

private:
    bool _fitted = false;
    float _fittedPivotX = 0.0f;
    float _fittedPivotZ = 0.0f;
};

}  // namespace game
