// SPDX-License-Identifier: MIT
// The counter of finished sessions behind the rating prompt, its texts and its adapter.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "game/screens/IPlatformInterface.h"

namespace game {

class IStoreRating;
class IUrlOpener;

// Counts finished sessions in the preferences and opens the rating prompt at a set count.
// It also holds the prompt's texts and reaches the store and the mail program through
// the device's adapter.
// Note: the count test is for equality, so a count already past the set one never opens
// the prompt again; only the later answer sets the count back to 0.
class RateUsComponent : public engine::Component {
public:
    // Preferences key of the counted wins toward the rating prompt.
    static constexpr std::string_view SessionFinishedCountKey = "SessionFinishedCount";
    // The game's identifier in the Android store.
    std::string GoogleAppId;
    // The game's identifier in the other store (not used by the Android adapter).
    std::string AppleAppId;
    // Title and message of the rating request.
    std::string _rateUsTitle;
    std::string _rateUsMessage;
    // Title and message of the feedback request.
    std::string _feedbackTitle;
    std::string _feedbackMessage;
    // Feedback address and the subject line of the feedback mail.
    std::string _email;
    std::string _subject;
    // The prompt's scene object (set by the scene).
    engine::SceneObject* _rateUsController = nullptr;
    // The count at which the prompt opens (1 or more for it ever to open).
    int _initialSessionFinishedCount = 0;
    // The store-rating plugin and the link opener the adapter uses (set by the program;
    // without both no adapter is made, and the answers open nothing).
    IStoreRating* _storeRating = nullptr;
    IUrlOpener* _urlOpener = nullptr;

    // Makes the device's adapter (always the Android one) and loads the stored count.
    void Start() override;

    // Counts one finished session; opens the prompt when the count reaches the set one.
    void OnSessionFinished();
    // The stored count (0 if absent).
    int GetSessionFinishedCount() const;
    // Adds one to the count and stores it at once.
    void IncrSessionFinishedCount();
    // Sets the count to 0 and stores it at once.
    void SetSessionFinishedCountZero();
    // Opens the store's rating page (nothing without an adapter).
    void ShowRateUs();
    // Opens the feedback mail (nothing without an adapter).
    void ShowFeedback();

    // The prompt's four texts.
    const std::string& GetRateUsTitleText() const { return _rateUsTitle; }
    const std::string& GetRateUsMessageText() const { return _rateUsMessage; }
    const std::string& GetFeedbackTitleText() const { return _feedbackTitle; }
    const std::string& GetFeedbackMessageText() const { return _feedbackMessage; }

    // The adapter in use (nullptr before the first frame).
    IPlatformInterface* CurrentPlatform() const { return m_currentPlatform.get(); }

private:
    int _sessionFinishedCount = 0;
    std::unique_ptr<IPlatformInterface> m_currentPlatform;
};

}  // namespace game
