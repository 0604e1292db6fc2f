// SPDX-License-Identifier: MIT
// Hook order at start-up and within a frame, activation, destruction and templates.
#include <memory>
#include <string>
#include <utility>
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

// The frame ticks of many components, some turned on and off by a tick in the same pass
// and some with nothing to tick (dropped from the pass after their first frame), come in
// creation order, the same whether the scene skips empty ticks or looks at every component.
class TickPass : public SceneLifecycle, public ::testing::WithParamInterface<bool> {};

TEST_P(TickPass, LiveComponentsTickInCreationOrderWhenManyChangeDuringThePass) {
    class Quiet : public engine::Component {};  // the empty tick of the base
    class Switch : public engine::Component {
    public:
        std::vector<std::pair<engine::SceneObject*, bool>> flips;
        void Tick() override {
            for (auto [object, on] : flips) object->SetActive(on);
            flips.clear();
        }
    };
    scene.SetSkipEmptyTicks(GetParam());
    std::vector<engine::SceneObject*> objects;
    Switch* flip = nullptr;
    for (int i = 0; i < 200; ++i) {
        if (i == 100) flip = &scene.CreateObject("switch").AddComponent<Switch>();  // ticks between 99 and 100
        engine::SceneObject& o = scene.CreateObject("o" + std::to_string(i));
        if (i % 3 == 0) o.AddComponent<Quiet>();
        o.AddComponent<Journal>(&events, std::to_string(i));
        if (i % 7 == 0) o.SetActive(false);
        objects.push_back(&o);
    }
    auto ticks = [&] {
        std::vector<int> out;
        for (const std::string& e : Take())
            if (e.ends_with(":tick")) out.push_back(std::stoi(e));
        return out;
    };
    auto expect = [](auto on) {
        std::vector<int> out;
        for (int i = 0; i < 200; ++i)
            if (on(i)) out.push_back(i);
        return out;
    };
    Begin();
    Step();
    EXPECT_EQ(ticks(), expect([](int i) { return i % 7 != 0; }));

    // Later ones on and off within the pass; earlier ones have had their tick.
    flip->flips = {{objects[147], true}, {objects[130], false}, {objects[199], false},
                   {objects[10], false}, {objects[14], true}};
    Step();
    EXPECT_EQ(ticks(), expect([](int i) {
        if (i < 100) return i % 7 != 0;
        return (i % 7 != 0 || i == 147) && i != 130 && i != 199;
    }));
    Step();
    EXPECT_EQ(ticks(), expect([](int i) { return (i % 7 != 0 || i == 14 || i == 147) && i != 10 && i != 130 && i != 199; }));
}

INSTANTIATE_TEST_SUITE_P(EmptyTicks, TickPass, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Skipped" : "LookedAt"; });

}  // namespace
