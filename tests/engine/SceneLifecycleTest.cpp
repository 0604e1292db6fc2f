// SPDX-License-Identifier: MIT
// Hook order at start-up and within a frame, activation, destruction and templates.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CloneMap.h"
#include "support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// Writes every hook it receives into a shared journal as "name:hook".
class Journal : public engine::Component {
public:
    Journal(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
    Journal(const Journal&) = default;

    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Tick() override { Note("tick"); }
    void FixedTick() override { Note("fixed"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }
    void OnMessage(std::string_view m) override { Note("msg " + std::string(m)); }
    std::unique_ptr<engine::Component> Clone() const override { return CloneAs(*this); }

    Journal* partner = nullptr;  // a reference inside a template, remapped on copy
    void OnCloned(const engine::CloneMap& map) override { partner = map.Map(partner); }

private:
    void Note(const std::string& hook) { _log->push_back(_name + ":" + hook); }
    std::vector<std::string>* _log;
    std::string _name;
};

class SceneLifecycle : public SceneFixture {
protected:
    // No physics steps unless a test asks for them, so journals show frames only.
    SceneLifecycle() { time().SetFixedDeltaTime(0.0f); }

    Journal& Add(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<Journal>(&events, name);
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

TEST_F(SceneLifecycle, NothingRunsDuringAssemblyThenWakeEnableStartTickInOrder) {
    Add("a");
    Journal& b = Add("b");
    b.SetEnabled(false);
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Journal>(&events, "h");
    EXPECT_TRUE(events.empty());

    Begin();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:wake", "b:wake", "a:enable"}));

    time().SetFixedDeltaTime(1.0f);  // no fixed step in this frame
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:start", "a:tick"}));

    b.SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:enable"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b:start", "a:tick", "b:tick"}));

    hidden.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"h:wake", "h:enable"}));
}

TEST_F(SceneLifecycle, FixedTicksComeBeforeFrameTicks) {
    Add("a");
    Begin();
    time().SetFixedDeltaTime(1.0f / 60.0f);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:wake", "a:enable", "a:start", "a:fixed", "a:tick"}));
}

TEST_F(SceneLifecycle, ParentDeactivationDisablesChildrenAndReactivationEnablesThem) {
    Journal& parent = Add("p");
    Add("c", &parent.Object());
    Begin();
    Step();
    Take();
    parent.Object().SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:disable", "c:disable"}));
    EXPECT_FALSE(scene.Find("c")->ActiveInHierarchy());
    EXPECT_TRUE(scene.Find("c")->ActiveSelf());
    Step();
    EXPECT_TRUE(Take().empty());
    parent.Object().SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:enable", "c:enable"}));
}

TEST_F(SceneLifecycle, DestroyTakesEffectAtTheEndOfThePassAndFreesTheName) {
    Journal& a = Add("a");
    Add("child", &a.Object());
    Add("b");
    Begin();
    Step();
    Take();
    scene.Destroy(a.Object());
    EXPECT_NE(scene.Find("a"), nullptr);  // still there until the pass ends
    Step();
    const auto log = Take();
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:destroy", "child:disable", "child:destroy", "b:tick"}));
    EXPECT_EQ(scene.Find("a"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
}

TEST_F(SceneLifecycle, DestroyDuringTickSkipsLaterTicksOfThatObjectButNotOthers) {
    class Killer : public engine::Component {
    public:
        engine::SceneObject* victim = nullptr;
        void Tick() override {
            if (victim) GetScene().Destroy(*victim);
            victim = nullptr;
        }
    };
    auto& killer = scene.CreateObject("killer").AddComponent<Killer>();
    Journal& v = Add("v");
    Add("w");
    killer.victim = &v.Object();
    Begin();
    time().SetFixedDeltaTime(0.0f);
    Step();
    const auto log = Take();
    // The victim still ticks in the pass that destroyed it (the pass is not invalidated),
    // then it is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"v:wake", "w:wake", "v:enable", "w:enable", "v:start", "w:start",
                                              "v:tick", "w:tick", "v:disable", "v:destroy"}));
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"w:tick"}));
}

TEST_F(SceneLifecycle, TemplateCopiesCarryComponentsAndRemappedReferencesAndWakeOnCreation) {
    auto& root = scene.CreateObject("Template");
    root.SetTag("Wall");
    root.GetTransform().SetLocalPosition({1, 2, 3});
    Journal& top = root.AddComponent<Journal>(&events, "t");
    auto& piece = scene.CreateObject("Piece", &root);
    Journal& inner = piece.AddComponent<Journal>(&events, "i");
    top.partner = &inner;
    Begin();
    Take();

    // A copy of an active template wakes inside the call that makes it.
    engine::SceneObject& copy = scene.Instantiate(root);
    EXPECT_EQ(Take(), (std::vector<std::string>{"t:wake", "i:wake", "t:enable", "i:enable"}));
    EXPECT_EQ(copy.Tag(), "Wall");
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy.Children().size(), 1u);
    auto* copiedTop = copy.GetComponent<Journal>();
    auto* copiedInner = copy.Child(0)->GetComponent<Journal>();
    ASSERT_NE(copiedTop, nullptr);
    EXPECT_NE(copiedTop, &top);
    EXPECT_EQ(copiedTop->partner, copiedInner);

    // An inactive template gives an inactive copy that wakes when first activated.
    root.SetActive(false);
    Take();
    engine::SceneObject& sleeper = scene.Instantiate(root);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(sleeper.ActiveSelf());
    sleeper.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"t:wake", "t:enable", "i:wake", "i:enable"}));
}

TEST_F(SceneLifecycle, PauseAndQuitReachComponentsOncePerChange) {
    Add("a");
    Begin();
    Take();
    scene.SetApplicationPaused(true);
    scene.SetApplicationPaused(true);
    scene.SetApplicationPaused(false);
    scene.Quit();
    scene.Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:pause", "a:resume", "a:pause", "a:quit"}));
    EXPECT_TRUE(scene.QuitRequested());
}

TEST_F(SceneLifecycle, PostedMessagesArriveAtTheStartOfTheNextFrame) {
    Add("AdsManager");
    Begin();
    time().SetFixedDeltaTime(0.0f);
    Step();
    Take();
    scene.PostMessage("AdsManager", "LOADEDREWARDED");
    scene.PostMessage("Nobody", "lost");
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"AdsManager:msg LOADEDREWARDED", "AdsManager:tick"}));
    EXPECT_FALSE(scene.SendMessage("Nobody", "x"));
}

}  // namespace
