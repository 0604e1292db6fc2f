// SPDX-License-Identifier: MIT
// Lines of sight from the camera to the ball, the hazards and the turn arrows.
#include "app/SightMeter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "app/CameraFit.h"
#include "app/SceneAssembly.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ball/PlayerControl.h"
#include "game/hazards/ForceArrowsDrawer.h"
#include "game/level/ObjectPool.h"

namespace app {

namespace {

// The ball counts as in sight while at least this share of its colour comes through
// what is drawn in front of its centre: bricks drawn see-through let the rest of their
// opacity through, each in turn; anything else drawn there hides it.
constexpr float kSeenThrough = 0.5f;

int RowOf(float z) { return static_cast<int>(std::floor(z + 0.5f)); }

// The top of a hazard's look: the middle of the upper face of its first mesh.
bool TopOf(const engine::MeshRenderer* mesh, glm::vec3& top) {
    if (!mesh) return false;
    const float half = mesh->Mesh() == engine::MeshKind::Cylinder ? 1.0f : 0.5f;
    top = glm::vec3(mesh->GetTransform().LocalToWorld() * glm::vec4(0.0f, half, 0.0f, 1.0f));
    return true;
}

}  // namespace

SightMeter::SightMeter(GameWorld& world, float fogStart, float fogEnd, int every, int lead)
    : _world(world), _fogMiddle(0.5f * (fogStart + fogEnd)), _every(std::max(1, every)), _lead(lead) {}

bool SightMeter::Blocks(const engine::Collider& collider) {
    const engine::SceneObject& o = collider.Object();
    if (o.CompareTag("Wall") || o.CompareTag("Obstacle") || o.CompareTag("FinishLineCube")) return true;
    // Anything thrown about by the physics: knocked-loose bricks and their like.
    const engine::Rigidbody* body = collider.AttachedRigidbody();
    return body && !body->IsKinematic();
}

bool SightMeter::Clear(const glm::vec3& from, const glm::vec3& to) {
    _world.physics->Linecast(from, to, _hits);
    return std::none_of(_hits.begin(), _hits.end(), [](const engine::Collider* c) { return Blocks(*c); });
}

bool SightMeter::BallInSight(const engine::Camera& camera, const glm::vec3& cameraPosition) {
    _world.physics->Linecast(cameraPosition, _ballPosition, _hits);
    _inTheWay.clear();
    float through = 1.0f;
    for (const engine::Collider* c : _hits) {
        if (!Blocks(*c)) continue;
        // The look drawn for the collider: on the object of its body (a brick) or below it
        // (a black brick's view).
        const engine::Rigidbody* body = c->AttachedRigidbody();
        const engine::SceneObject& owner = body ? body->Object() : c->Object();
        const auto* look = owner.GetComponentInChildren<engine::MeshRenderer>();
        if (!look || !look->IsVisible()) continue;
        if (look->FadesInSight() == engine::SightFadeReach::None || !camera.SightTarget()) return false;
        if (std::find(_inTheWay.begin(), _inTheWay.end(), look) != _inTheWay.end()) continue;
        _inTheWay.push_back(look);
        // The same opacity the picture draws it with.
        through *= 1.0f - camera.Fade().Opacity(cameraPosition, camera.SightTarget()->Position(),
                                                look->GetTransform().LocalToWorld(), look->FadesInSight());
        if (through < kSeenThrough) return false;
    }
    return true;
}

bool SightMeter::Sees(const glm::vec3& cameraPosition, const glm::vec3& point) {
    // Hidden in the fog, which thickens with the distance ahead of the ball.
    if (point.z - _ballPosition.z > _fogMiddle) return false;
    const glm::vec4 clip = _viewProjection * glm::vec4(point, 1.0f);
    if (clip.w <= 0.0f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) return false;
    return Clear(cameraPosition, point);
}

void SightMeter::Track(std::map<Key, Target>& targets, const Key& key, int row, bool visibleNow) {
    const int lead = row - _ballRow;
    // Counted already (the ball may step back in front of a hazard it touched).
    if (_settled.count(key)) return;
    auto [it, added] = targets.try_emplace(key);
    // Behind the ball already: nothing left to see in time.
    if (added && lead <= 0) {
        targets.erase(it);
        return;
    }
    Target& t = it->second;
    if (added || (_playJustBegan && !t.seenInTime)) {
        t.row = row;
        t.firstLead = std::min(lead, _lead);
    }
    t.lastSample = _sample;
    if (!t.seenInTime && visibleNow && lead >= t.firstLead) t.seenInTime = true;
}

void SightMeter::Settle(std::map<Key, Target>& targets, int& reached, int& late) {
    for (auto it = targets.begin(); it != targets.end();) {
        const Target& t = it->second;
        const int lead = t.row - _ballRow;
        const bool gone = t.lastSample != _sample;
        // Reached by the ball (or taken away as it arrived, a hazard smashed in fever).
        if (lead <= 0 || (gone && lead <= 1)) {
            ++reached;
            if (!t.seenInTime) ++late;
            _settled.emplace(it->first, t.row);
            it = targets.erase(it);
        } else if (gone) {
            it = targets.erase(it);  // the level was laid out again
        } else {
            ++it;
        }
    }
}

const engine::MeshRenderer* SightMeter::LookOf(const engine::SceneObject& hazard) {
    // Pool copies keep their parts for good: each one's mesh is looked up until found.
    const engine::MeshRenderer*& look = _hazardLooks[&hazard];
    if (!look) look = hazard.GetComponentInChildren<engine::MeshRenderer>();
    return look;
}

void SightMeter::TrackTargets(const glm::vec3& cameraPosition) {
    // Hazards: a point at the top of each; seen ones are not looked at again.
    for (const char* tag : {"MovingObstacle", "RotatingObstacle"}) {
        for (const engine::SceneObject* hazard : _world.pool->Copies(tag)) {
            if (!hazard->ActiveInHierarchy()) continue;
            const int row = RowOf(hazard->GetTransform().Position().z);
            const Key key{hazard, row};
            const auto known = _hazards.find(key);
            const bool settled = known != _hazards.end() && known->second.seenInTime && !_playJustBegan;
            glm::vec3 top{0.0f};
            const bool visible = !settled && TopOf(LookOf(*hazard), top) && Sees(cameraPosition, top);
            Track(_hazards, key, row, visible || settled);
        }
    }
    // Turns: the arrows of one row of one drawer; one arrow in sight shows the turn. A
    // drawer lists each turn's arrows together; each turn is tracked on its own, so the
    // order they are met in does not matter.
    for (const game::ForceArrowsDrawer* drawer : _world.arrowDrawers) {
        const auto& rows = drawer->Rows();
        const auto& sprites = drawer->Renderers();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const auto& row = rows[r];
            bool any = false;
            bool visible = false;
            Key key{};
            for (std::size_t a = 0; a < row.size(); ++a) {
                const engine::SceneObject* arrow = row[a];
                if (!arrow->ActiveInHierarchy()) continue;
                // The drawer keeps the sprite of each arrow's "View" child.
                const engine::SpriteRenderer* sprite =
                    r < sprites.size() && a < sprites[r].size() ? sprites[r][a] : nullptr;
                const engine::SceneObject* view = sprite ? &sprite->Object() : arrow->FindChild("View");
                const glm::vec3 point = (view ? view : arrow)->GetTransform().Position();
                if (!any) {
                    any = true;
                    key = Key{arrow->Parent(), RowOf(point.z)};
                    const auto known = _turns.find(key);
                    visible = known != _turns.end() && known->second.seenInTime && !_playJustBegan;
                }
                if (!visible) visible = Sees(cameraPosition, point);
                if (visible) break;
            }
            if (any) Track(_turns, key, key.second, visible);
        }
    }
}

void SightMeter::Sample() {
    const bool inPlay = _world.player->IsEnabled() && _world.ball->ActiveInHierarchy();
    if (!inPlay) {
        _wasInPlay = false;
        return;
    }
    _playJustBegan = !_wasInPlay;
    _wasInPlay = true;
    ++_sample;

    const auto* camera = _world.camera->GetComponent<engine::Camera>();
    const glm::vec3 cameraPosition = _world.camera->GetTransform().Position();
    // The picture has the screen's shape.
    const glm::vec2 screen = _world.scene->GetInput().ScreenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    _viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    _ballPosition = _world.ball->GetTransform().Position();
    const glm::vec2 margins = TrackMargins(*camera, aspect, _ballPosition);
    _figures.minTrackMarginShare = std::min({_figures.minTrackMarginShare, margins.x, margins.y});
    const int previousRow = _ballRow;
    _ballRow = RowOf(_ballPosition.z);
    // Far behind, or the ball is back at a level's start: forget what was counted there.
    const bool restarted = _ballRow < previousRow - 2;
    for (auto it = _settled.begin(); it != _settled.end();)
        it = restarted || it->second < _ballRow - 30 ? _settled.erase(it) : std::next(it);

    ++_figures.playSamples;
    if (!BallInSight(*camera, cameraPosition)) ++_figures.ballHiddenSamples;

    TrackTargets(cameraPosition);
    Settle(_hazards, _figures.hazardsReached, _figures.hazardsSeenLate);
    Settle(_turns, _figures.turnsReached, _figures.turnsSeenLate);
}

void SightMeter::AfterFrame() {
    const bool inPlay = _world.player->IsEnabled() && _world.ball->ActiveInHierarchy();
    // The first frame of play is always looked at, then every few frames.
    if ((inPlay && !_wasInPlay) || _frame % _every == 0) Sample();
    else if (!inPlay) _wasInPlay = false;
    ++_frame;
}

}  // namespace app
