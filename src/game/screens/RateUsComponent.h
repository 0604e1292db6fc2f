// SPDX-License-Identifier: MIT
// The counter of finished sessions behind the rating prompt.
#pragma once

#include <string_view>

#include "engine/Component.h"

namespace game {

// Counts finished sessions in the preferences and opens the rating prompt at a set count.
class RateUsComponent : public engine::Component {
public:
    // The count at which the prompt opens.
    int _initialSessionFinishedCount = 0;
    // The prompt's scene object (set by the scene).
    engine::SceneObject* _rateUsController = nullptr;

    // Loads the stored count.
    void Start() override;

    // Counts one finished session; opens the prompt when the count reaches the set one.
    void OnSessionFinished();
    // The stored count (0 if absent).
    int GetSessionFinishedCount() const;
    // Adds one to the count and stores it at once.
    void IncrSessionFinishedCount();
    // Sets the count to 0 and stores it at once.
    void SetSessionFinishedCountZero();

private:
    static constexpr std::string_view SessionFinishedCountKey = "SessionFinishedCount";

    int _sessionFinishedCount = 0;
};

}  // namespace game
