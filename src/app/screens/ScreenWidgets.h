// SPDX-License-Identifier: MIT
// Look, texts and widget makers shared by the game's screens.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace game {
class AnimatingButton;
class AnimatingToggle;
}  // namespace game

namespace app {

// Everything the screens show that the scene data may change: colours, the jump of a held
// control, and every text the player reads. Sizes are canvas units of the 1080 x 1920
// portrait reference.
struct ScreenSettings {
    // Backdrop of the centred cards, and the dimming behind them.
    // Opaque: a card opened over another (the rating prompt over level complete, the pause
    // screen over any card) hides the words of the one under it.
    glm::vec4 cardColor{0.09f, 0.10f, 0.15f, 1.0f};
    glm::vec4 dimColor{0.0f, 0.0f, 0.0f, 0.55f};
    // Main buttons and the level bar's fill.
    glm::vec4 accentColor{1.0f, 0.78f, 0.18f, 1.0f};
    // Secondary buttons and the next level's box.
    glm::vec4 secondaryColor{0.32f, 0.36f, 0.46f, 1.0f};
    // Text on dark ground and on the accent colour.
    glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 darkTextColor{0.10f, 0.10f, 0.13f, 1.0f};
    // The level bar's empty part, and its best-progress mark.
    glm::vec4 barBackgroundColor{1.0f, 1.0f, 1.0f, 0.28f};
    glm::vec4 bestProgressColor{1.0f, 1.0f, 1.0f, 0.45f};

    // A held control: scale factor and leftward shift (ButtonAnimation, ToggleButtonAnimation).
    float pressScale = 0.92f;
    float pressOffsetX = 6.0f;

    // Start screen.
    std::string title = "BRICKROLL";
    std::string tagline = "Smash through the walls!";
    std::string startLabel = "TAP TO PLAY";
    // Level-complete screen.
    std::string levelCompleteTitle = "LEVEL COMPLETE";
    std::string nextLevelLabel = "NEXT LEVEL";
    // Game-over screen.
    std::string gameOverTitle = "GAME OVER";
    std::string scoreCaption = "SCORE";
    std::string bestCaption = "BEST";
    std::string replayLabel = "REPLAY";
    // The mark of a run above the best score, and the start screen's level caption.
    std::string newBestLabel = "NEW BEST";
    // Beside the score while fever doubles the points.
    std::string feverMultiplierLabel = "×2";
    // Under the level-complete title: the level won ("LEVEL 12").
    std::string completedLevelLabel = "LEVEL ";
    // On the game-over card: how far the run got ("80 % OF LEVEL 41").
    std::string runProgressLabel = " % OF LEVEL ";
    std::string levelCaption = "LEVEL";
    // Animated tutorial.
    std::string tutorialTitle = "HOW TO PLAY";
    // The rule that matters: where the arrows point, a ball let go glides onto the lane
    // that goes on.
    std::string tutorialRules = "Let go at the arrows: the ball glides\nonto the safe lane. Dodge black bricks!";
    std::string tutorialOkLabel = "OK";
    std::string tutorialSkipLabel = "SKIP";
    // Privacy notice.
    std::string privacyTitle = "YOUR PRIVACY";
    std::string privacyBody =
        "We use your device's advertising\nidentifier to offer optional reward\nvideos, and we count how the game\nis played. Our privacy policy\nexplains how.";
    std::string privacyPolicyLabel = "PRIVACY POLICY";
    std::string privacyOkLabel = "OK";
    std::string privacyPolicyLink = "https://brickroll.example/privacy";
    // Frame-rate switch and panel.
    std::string fpsLabel = "FPS";
    std::string fpsPrefix = "FPS ";
    // Second-chance offer (the skip caption's countdown is the popup's own).
    std::string secondChanceTitle = "CONTINUE?";
    std::string secondChanceMessage = "Watch a short video\nand roll on from here.";
    std::string watchVideoLabel = "WATCH VIDEO";
    std::string secondChanceSkipLabel = "SKIP";
    // Rating prompt; its title and message come from the rating component.
    std::string rateAcceptLabel = "RATE";
    std::string rateLaterLabel = "LATER";
    std::string rateDeclineLabel = "NO, THANKS";
    // The accept control once a decline has turned the prompt into the feedback request.
    std::string feedbackAcceptLabel = "SEND MAIL";
    // The fever gauge's warning sign and its colour.
    std::string feverWarningText = "!";
    glm::vec4 feverWarningColor{1.0f, 0.32f, 0.22f, 1.0f};
    // Pause screen.
    std::string pauseTitle = "PAUSED";
    std::string resumeLabel = "RESUME";
    std::string restartLabel = "RESTART LEVEL";
    std::string settingsLabel = "SETTINGS";
    std::string quitLabel = "QUIT";
    // Whether the game can close itself (a page cannot: there is no Quit in the browser).
    bool quitShown = true;
    // Settings panel.
    std::string settingsTitle = "SETTINGS";
    std::string vibrationSettingLabel = "VIBRATION";
    std::string soundSettingLabel = "SOUND";
    std::string musicSettingLabel = "MUSIC";
    std::string reducedMotionSettingLabel = "REDUCED MOTION";
    std::string fullscreenSettingLabel = "FULL SCREEN";
    // Whether full screen can be had here (some phones' browsers have none for a page).
    bool fullscreenShown = true;
    std::string closeLabel = "CLOSE";
    // The frame around the control the keys act on.
    glm::vec4 focusColor{1.0f, 1.0f, 1.0f, 0.95f};
    // Simulated reward video of the desktop ad network.
    std::string adVideoTitle = "REWARD VIDEO";
    std::string adCloseLabel = "CLOSE";
    // The notice shown while the saves cannot be written.
    std::string saveNoticeText = "Progress cannot be saved";
};

// Placement of a widget in its parent: anchors and pivot as fractions, then the pivot's
// offset from the anchor point and the size.
struct Place {
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 size{100.0f, 100.0f};
};

// A centred placement, offset from the parent's centre.
Place Centred(glm::vec2 position, glm::vec2 size);

// An empty widget at a place.
engine::SceneObject& MakeRect(engine::Scene& scene, engine::SceneObject& parent, const char* name, const Place& place);
// An empty widget stretched over the whole parent.
engine::SceneObject& MakeFullRect(engine::Scene& scene, engine::SceneObject& parent, const char* name);
// An empty widget over the screen's safe area (see SafeArea); its parent must cover the
// whole canvas. Controls and texts along the screen's edges go on it.
engine::SceneObject& MakeSafeArea(engine::Scene& scene, engine::SceneObject& parent, const char* name);
// A tinted picture ("" for a plain rectangle); it lets touches through unless told.
engine::Image& MakeImage(engine::Scene& scene, engine::SceneObject& parent, const char* name, const Place& place,
                         const std::string& sprite, const glm::vec4& color, bool catchesTouches = false);
// A full-screen backdrop that stops touches from reaching the widgets behind it.
engine::Image& MakeBackdrop(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                            const glm::vec4& color);
// A text; lines break at '\n'.
engine::Text& MakeText(engine::Scene& scene, engine::SceneObject& parent, const char* name, const Place& place,
                       const std::string& text, float fontSize, const glm::vec4& color);
// A rounded button with a centred label that jumps while held.
game::AnimatingButton& MakeButton(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                  const Place& place, const std::string& label, float fontSize,
                                  const glm::vec4& color, const glm::vec4& labelColor,
                                  const ScreenSettings& settings);
// A button shown by a picture that jumps while held.
game::AnimatingButton& MakePictureButton(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                         const Place& place, const std::string& picture,
                                         const ScreenSettings& settings);
// A toggle shown by one of two pictures that jumps while held.
game::AnimatingToggle& MakePictureToggle(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                         const Place& place, const std::string& onPicture,
                                         const std::string& offPicture, const ScreenSettings& settings);

}  // namespace app
