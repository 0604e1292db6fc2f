// SPDX-License-Identifier: MIT
// Materials, mesh renderer colours and the render system's lists of live renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/SceneFixture.h"

namespace {

using engine::Material;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::RenderSystem;
using testing_support::SceneFixture;

// Checks how a mesh renderer picks its draw colour and how the render system tracks renderers and
// hands frames to a backend. The colour comes from the renderer's own colour if set, else from its
// current material, else it is white. GetMaterial() swaps the shared material for a private copy,
// which cuts the link to the original. Renderers enter the system's lists once the scene runs, and
// then follow activation, enabling and destruction. With a backend set, each frame passes on the
// chosen camera and the system holding those lists.
const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Blue{0, 0, 1, 1};
const glm::vec4 Green{0, 1, 0, 1};
const glm::vec4 White{1, 1, 1, 1};

TEST(Material, CopiesAreIndependentOfTheOriginal) {
    Material wall("Wall", Red);
    Material byValue = wall;
    // A second way to copy: Copy() hands back a separately owned object, so both it and the copy
    // constructor are checked.
    std::unique_ptr<Material> byPointer = wall.Copy();

    byValue.SetColor(Blue);
    byPointer->SetColor(Green);
    byPointer->SetName("Next wall");

    EXPECT_EQ(wall.Color(), Red);
    EXPECT_EQ(wall.Name(), "Wall");
    EXPECT_EQ(byValue.Color(), Blue);
    EXPECT_EQ(byPointer->Color(), Green);

    // The other direction: a later change to the original must not reach copies already made.
    wall.SetColor(White);
    EXPECT_EQ(byValue.Color(), Blue);
    EXPECT_EQ(byPointer->Color(), Green);
}

// The system is a member initialised from the base fixture's scene, so it is already in the scene
// when a test body creates its first renderer.
class Renderers : public SceneFixture {
protected:
    RenderSystem& system = scene.AddSystem(std::make_unique<RenderSystem>(scene));

    MeshRenderer& AddMesh(const char* name, engine::SceneObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<MeshRenderer>(MeshKind::Cube);
    }
    // Demands exactly one entry, so a renderer listed twice fails EXPECT_TRUE(Listed(...)) just
    // like a missing one.
    bool Listed(const MeshRenderer& r) const {
        const auto& list = system.MeshRenderers();
        return std::count(list.begin(), list.end(), &r) == 1;
    }
};

TEST_F(Renderers, SharedMaterialRecoloursEveryRendererButTheOwnColourWins) {
    Material wall("Wall", Red);
    MeshRenderer& a = AddMesh("a");
    MeshRenderer& b = AddMesh("b");
    MeshRenderer& bare = AddMesh("bare");
    a.SetSharedMaterial(&wall);
    b.SetSharedMaterial(&wall);

    EXPECT_EQ(bare.DrawColor(), White);
    EXPECT_EQ(a.DrawColor(), Red);

    // Blue is set before the wall turns green, so the one recolouring shows both cases: a follows
    // the wall, b keeps its own colour.
    b.SetPropertyColor(Blue);
    wall.SetColor(Green);
    EXPECT_EQ(a.DrawColor(), Green);
    EXPECT_EQ(b.DrawColor(), Blue);
    EXPECT_EQ(b.SharedMaterial(), &wall) << "an own colour keeps the shared material";

    // Without its own colour b shows the wall's present Green, not the Red the wall had when b was
    // given Blue.
    b.ClearPropertyColor();
    EXPECT_FALSE(b.HasPropertyColor());
    EXPECT_EQ(b.DrawColor(), Green);
}

TEST_F(Renderers, OwnMaterialIsAPrivateCopyOfTheSharedOne) {
    Material ball("Ball", Red);
    MeshRenderer& mine = AddMesh("mine");
    MeshRenderer& other = AddMesh("other");
    mine.SetSharedMaterial(&ball);
    other.SetSharedMaterial(&ball);

    // The first call makes the copy and installs it as this renderer's material, which is why
    // SharedMaterial() returns the same object afterwards.
    Material& own = mine.GetMaterial();
    EXPECT_EQ(&mine.GetMaterial(), &own) << "later calls give the same copy";
    EXPECT_EQ(mine.SharedMaterial(), &own);
    EXPECT_EQ(own.Color(), Red);

    own.SetColor(Blue);
    EXPECT_EQ(ball.Color(), Red);
    EXPECT_EQ(other.DrawColor(), Red);
    EXPECT_EQ(mine.DrawColor(), Blue);

    ball.SetColor(Green);
    EXPECT_EQ(mine.DrawColor(), Blue) << "the copy no longer follows the shared material";

    // Assigning the shared material again replaces the private copy, so the draw colour jumps from
    // Blue to the Green that ball has by now.
    mine.SetSharedMaterial(&ball);
    EXPECT_EQ(mine.DrawColor(), Green);
}

TEST_F(Renderers, ClonesCopySettingsAndGetTheirOwnMaterialCopy) {
    Material shared("Shared", Red);
    auto& templ = scene.CreateObject("template");
    // Switched off before Begin(), so neither the template nor a copy of it enters the renderer
    // list.
    templ.SetActive(false);
    auto& plain = templ.AddComponent<MeshRenderer>(MeshKind::Sphere, &shared);
    plain.SetPropertyColor(Blue);
    auto& child = scene.CreateObject("tinted", &templ);
    auto& tinted = child.AddComponent<MeshRenderer>(MeshKind::Cylinder, &shared);
    // GetMaterial() gives this child a private Green copy while shared stays Red. The template
    // thus holds both cases: one renderer on the shared material and one on its own.
    tinted.GetMaterial().SetColor(Green);
    Begin();

    auto& copy = scene.Instantiate(templ);
    auto* plainCopy = copy.GetComponent<MeshRenderer>();
    auto* tintedCopy = copy.FindChild("tinted")->GetComponent<MeshRenderer>();
    ASSERT_NE(plainCopy, nullptr);
    ASSERT_NE(tintedCopy, nullptr);
    EXPECT_EQ(plainCopy->Mesh(), MeshKind::Sphere);
    EXPECT_EQ(plainCopy->SharedMaterial(), &shared);
    EXPECT_EQ(plainCopy->DrawColor(), Blue);
    EXPECT_EQ(tintedCopy->Mesh(), MeshKind::Cylinder);
    // A private material is copied again for the clone, with the same Green, whereas the plain
    // renderer's clone above keeps pointing at the shared one.
    EXPECT_NE(tintedCopy->SharedMaterial(), tinted.SharedMaterial());
    EXPECT_EQ(tintedCopy->DrawColor(), Green);

    tintedCopy->GetMaterial().SetColor(White);
    EXPECT_EQ(tinted.DrawColor(), Green);
    EXPECT_FALSE(plainCopy->IsRegistered()) << "a copy of an inactive template stays unlisted";
}

TEST_F(Renderers, ListFollowsActivationEnablingAndDestruction) {
    auto& parent = scene.CreateObject("parent");
    MeshRenderer& a = AddMesh("a", &parent);
    MeshRenderer& b = AddMesh("b");
    MeshRenderer& c = AddMesh("c");
    MeshRenderer& d = AddMesh("d");
    d.SetEnabled(false);
    EXPECT_TRUE(system.MeshRenderers().empty()) << "nothing is listed before the scene runs";

    Begin();
    // Four renderers exist, but d was disabled before the start, so three are listed.
    EXPECT_EQ(system.MeshRenderers().size(), 3u);
    EXPECT_TRUE(Listed(a) && Listed(b) && Listed(c));
    EXPECT_FALSE(d.IsVisible());

    // Only the parent is switched off. The renderer on the child must leave the list too, although
    // its own object was not touched.
    parent.SetActive(false);
    EXPECT_FALSE(Listed(a));
    EXPECT_FALSE(a.IsVisible());
    b.SetEnabled(false);
    EXPECT_FALSE(Listed(b));
    EXPECT_TRUE(Listed(c)) << "leaving moves another entry; it must stay findable";
    // After a and b have left, c may sit at another index than the one it joined at. Its removal
    // must still find it and leave the list empty.
    c.Object().SetActive(false);
    EXPECT_TRUE(system.MeshRenderers().empty());

    // d joins for the first time, while a and b come back. c stays out, so the count is three
    // again.
    d.SetEnabled(true);
    parent.SetActive(true);
    b.SetEnabled(true);
    EXPECT_EQ(system.MeshRenderers().size(), 3u);
    EXPECT_TRUE(Listed(a) && Listed(b) && Listed(d));

    system.Join(a);  // joining twice changes nothing
    EXPECT_EQ(system.MeshRenderers().size(), 3u);

    // From here on a is gone and its reference must not be used, so the checks after the step read
    // only b and d.
    scene.Destroy(a.Object());
    Step();
    EXPECT_EQ(system.MeshRenderers().size(), 2u);
    EXPECT_TRUE(Listed(b) && Listed(d));

    // No step runs between cloning and checking: in a running scene the copy has to be listed by
    // the time Instantiate() returns.
    auto& copy = scene.Instantiate(b.Object());
    EXPECT_TRUE(Listed(*copy.GetComponent<MeshRenderer>())) << "an active copy joins at once";
}

TEST_F(Renderers, EveryKindHasItsOwnList) {
    auto& o = scene.CreateObject("everything");
    o.AddComponent<engine::SpriteRenderer>("arrow");
    o.AddComponent<engine::TrailRenderer>();
    o.AddComponent<engine::ParticleSystem>();
    o.AddComponent<engine::Camera>();
    o.AddComponent<engine::Light>();
    Begin();
    EXPECT_EQ(system.SpriteRenderers().size(), 1u);
    EXPECT_EQ(system.TrailRenderers().size(), 1u);
    EXPECT_EQ(system.ParticleSystems().size(), 1u);
    EXPECT_EQ(system.Cameras().size(), 1u);
    EXPECT_EQ(system.Lights().size(), 1u);
    EXPECT_TRUE(system.MeshRenderers().empty());
    // All five components share one object, so a single switch must empty all five lists.
    o.SetActive(false);
    EXPECT_TRUE(system.SpriteRenderers().empty() && system.TrailRenderers().empty() &&
                system.ParticleSystems().empty() && system.Cameras().empty() &&
                system.Lights().empty());
}

TEST(SpriteFade, WholeAheadAndNearTheFocusFadingBehindItGoneFarBehind) {
    engine::SpriteRenderer sprite("chevron");
    EXPECT_FLOAT_EQ(sprite.FocusFade(50.0f), 1.0f) << "no fade unless asked for";
    // Whole up to 1 behind the focus and gone from 2 on, with a straight fade between: 1.5 is
    // halfway, so 0.5 shows. Negative distances lie ahead of the focus and stay whole.
    sprite.SetFadeBehindFocus(1.0f, 2.0f);
    const struct {
        float behind, shown;
    } cases[] = {{-9.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {30.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(sprite.FocusFade(c.behind), c.shown) << c.behind;
    // A range the wrong way round fades nothing.
    sprite.SetFadeBehindFocus(2.0f, 1.0f);
    // With the start at 2 and the end at 1, even 5, which is past both limits, must give 1.
    EXPECT_FLOAT_EQ(sprite.FocusFade(5.0f), 1.0f);
}

// Uses a bare scene, not the fixture, so there is no render system to join. Visibility must not
// depend on being listed, and switching the object off must cope with a renderer that never
// joined.
TEST(RenderComponentsWithoutSystem, StayUnlistedAndDoNotFail) {
    engine::Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<MeshRenderer>();
    scene.Begin();
    EXPECT_TRUE(r.IsVisible());
    EXPECT_FALSE(r.IsRegistered());
    r.Object().SetActive(false);
    scene.RunFrame(1.0f / 60.0f);
}

// Remembers what each frame handed to it.
class RecordingBackend : public engine::RenderBackend {
public:
    // Takes the sizes during the call, since the lists belong to the system and change afterwards:
    // the debug lines are gone by the next frame.
    void Render(const engine::RenderFrame& frame) override {
        cameras.push_back(frame.camera);
        meshes.push_back(frame.system.MeshRenderers().size());
        lines.push_back(frame.system.DebugLines().size());
    }
    // Holds null for a frame drawn without an active camera.
    std::vector<const engine::Camera*> cameras;
    std::vector<std::size_t> meshes;
    std::vector<std::size_t> lines;
};

TEST_F(Renderers, DrawHandsEachFrameToTheBackendWithTheMainCamera) {
    // Created before the main camera, so choosing main shows that the tag counts and not the order
    // of creation.
    auto& side = scene.CreateObject("side").AddComponent<engine::Camera>();
    auto& main = scene.CreateObject("main").AddComponent<engine::Camera>();
    main.Object().SetTag("MainCamera");
    AddMesh("cube");
    Begin();

    Step();  // no backend: nothing is drawn, nothing fails
    EXPECT_EQ(system.FramesDrawn(), 0u);

    RecordingBackend backend;
    // The system gets a plain pointer to a local object, so the backend must stay alive for every
    // later step.
    system.SetBackend(&backend);
    system.DrawDebugLine({0, 0, 0}, {1, 0, 0}, Red);
    Step();
    // With the tagged camera off, the next frame falls back to side. Once side is off too, the
    // frame is still drawn, with a null camera and the cube still listed.
    main.Object().SetActive(false);
    Step();
    side.Object().SetActive(false);
    Step();

    EXPECT_EQ(backend.cameras, (std::vector<const engine::Camera*>{&main, &side, nullptr}));
    EXPECT_EQ(backend.meshes, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(backend.lines, (std::vector<std::size_t>{1, 0, 0})) << "debug lines last one frame";
    EXPECT_EQ(system.FramesDrawn(), 3u);
}

TEST_F(Renderers, DebugLinesBeyondTheCapacityAreDropped) {
    // Ten calls more than fit: the surplus is dropped and the list stays at its limit.
    for (std::size_t i = 0; i < RenderSystem::MaxDebugLines + 10; ++i)
        system.DrawDebugLine({}, {0, 1, 0}, Red);
    EXPECT_EQ(system.DebugLines().size(), RenderSystem::MaxDebugLines);
}

}  // namespace
