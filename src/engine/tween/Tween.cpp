// SPDX-License-Identifier: MIT
// Tween handles: settings and controls forwarded to the tween system's records.
#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenData.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Looks up the record behind a handle on every call, then reads or changes it. Settings go through
// Data(), which also finds tweens inside a sequence, while play controls and value changes go
// through Root(), which refuses those. Slot and generation must both match, so a handle kept past
// a kill finds nothing. The Change calls use Rebase to derive change and duration, then Rewind to
// go back to the start.
TweenData* Tween::Data() const {
    return _system ? _system->Find(_slot, _generation) : nullptr;
}

TweenData* Tween::Root() const {
    TweenData* d = Data();
    return d && d->parent == TweenData::NoParent ? d : nullptr;
}

bool Tween::IsActive() const {
    return Data() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenData* d = Data();
    return d && d->playing && !d->complete;
}

bool Tween::IsComplete() const {
    const TweenData* d = Data();
    return d && d->complete;
}

float Tween::Duration() const {
    const TweenData* d = Data();
    return d ? d->duration : 0.0f;
}

float Tween::Elapsed() const {
    const TweenData* d = Data();
    return d ? static_cast<float>(d->position) : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenData* d = Data();
    if (!d) return 0;
    // An endless tween can be complete inside a sequence, where it plays one loop; it reports 0.
    if (d->complete) return d->loops < 0 ? 0 : d->loops;
    if (d->duration <= 0.0f) return 0;
    const double done = std::floor(d->position / static_cast<double>(d->duration));
    // The cap matters when SetLoops lowers the count late: 4 loops played with a new limit of 2
    // reads as 2.
    return static_cast<int>(d->loops >= 0 && done > d->loops ? d->loops : done);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenData* d = Data()) d->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenData* d = Data()) {
        // Leaves -1 as the only negative count in the record, so other code can test for endless
        // with loops < 0.
        d->loops = loops == -1 ? -1 : (loops < 1 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenData* d = Data()) d->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenData* d = Data()) d->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenData* d = Data()) d->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenData* d = Data()) d->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(SceneObject& target) {
    // The system only compares this pointer with other objects and does not read through it.
    if (TweenData* d = Data()) d->target = &target;
    return *this;
}

Tween& Tween::From(float start) {
    return From(glm::vec4(start, 0.0f, 0.0f, 0.0f));
}

Tween& Tween::From(const glm::vec3& start) {
    return From(glm::vec4(start, 0.0f));
}

Tween& Tween::From(const glm::vec4& start) {
    TweenData* d = Data();
    if (!d || d->kind == TweenKind::Sequence) return *this;
    d->start = start;
    d->hasStart = true;
    // Before the start, StartValues does this. Position is kept, so the new start shows at the
    // next update.
    if (d->started) _system->Rebase(*d);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenData* d = Data()) d->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenData* d = Data()) d->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (TweenData* d = Root()) d->playing = false;
    return *this;
}

Tween& Tween::Play() {
    if (TweenData* d = Root(); d && !d->complete) d->playing = true;
    return *this;
}

Tween& Tween::Restart() {
    if (TweenData* d = Root()) {
        _system->Rewind(*d);
        d->playing = true;
    }
    return *this;
}

void Tween::Kill() {
    // Only marks the record dead; Collect releases its callbacks later, so a callback may kill its
    // own tween.
    if (TweenData* d = Root()) _system->KillData(*d);
}

Tween& Tween::ChangeValues(float start, float end, float duration) {
    return ChangeValues(glm::vec4(start, 0.0f, 0.0f, 0.0f), glm::vec4(end, 0.0f, 0.0f, 0.0f),
                        duration);
}

Tween& Tween::ChangeValues(const glm::vec3& start, const glm::vec3& end, float duration) {
    return ChangeValues(glm::vec4(start, 0.0f), glm::vec4(end, 0.0f), duration);
}

Tween& Tween::ChangeValues(const glm::vec4& start, const glm::vec4& end, float duration) {
    TweenData* d = Root();
    if (!d || d->kind == TweenKind::Sequence) return *this;
    d->start = start;
    d->end = end;
    d->hasStart = true;
    // The given figure is kept in amount because Rebase works out duration from it each time.
    d->amount = d->duration = duration > 0.0f ? duration : 0.0f;
    // Rewind applies the start value only to a tween that counts as started.
    d->started = true;
    _system->Rebase(*d);
    _system->Rewind(*d);
    return *this;
}

Tween& Tween::ChangeEndValue(float end, float duration) {
    return ChangeEndValue(glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

Tween& Tween::ChangeEndValue(const glm::vec3& end, float duration) {
    return ChangeEndValue(glm::vec4(end, 0.0f), duration);
}

Tween& Tween::ChangeEndValue(const glm::vec4& end, float duration) {
    TweenData* d = Root();
    if (!d || d->kind == TweenKind::Sequence) return *this;
    d->end = end;
    // The default of -1 keeps the earlier duration, while 0 is taken as a real length.
    if (duration >= 0.0f) d->amount = d->duration = duration;
    // A start read from the target is read again, so the tween sets out from where the
    // target is by then; a given start stays.
    if (!d->hasStart) d->started = false;
    // With the start still to be read, neither call touches the target; StartValues rebases when
    // the tween next starts.
    if (d->started) _system->Rebase(*d);
    _system->Rewind(*d);
    return *this;
}

}  // namespace engine
