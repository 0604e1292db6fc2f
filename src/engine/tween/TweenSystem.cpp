// SPDX-License-Identifier: MIT
// The tween system: records, stepping, loops, sequences and lifetime of the scene's tweens.
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenData.h"

namespace engine {

namespace {

// Owns the tween records and moves them forward. Advance steps the roots, AdvanceRoot deals with
// delay, end and callbacks, ApplyAt turns a position into a loop and eased progress, and
// ApplyValue writes the value or ApplySequence passes the time on to the steps. A kill only marks
// a record and raises its generation; Collect frees the slot later. Setters and callbacks run in
// the middle of a step and may kill or rewind what is playing, so generation and rewinds are noted
// beforehand and compared afterwards.
constexpr float kPi = 3.14159265358979f;

// Angle from `from` to `to` the shorter way round, in (-180, 180].
float ShorterTurn(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20. A half turn comes out as 180 from either side.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Number of vector components Rebase fills; 3 also tells it that the axis mask applies.
int Dimensions(TweenKind kind) {
    switch (kind) {
        case TweenKind::Float:
            return 1;
        case TweenKind::Colour:
            return 4;
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::LocalScale:
        case TweenKind::LocalRotation:
            return 3;
        case TweenKind::Sequence:
            return 0;
    }
    return 0;
}

// Played loops count once inside a sequence when they are endless.
int LoopsInSequence(const TweenData& d) {
    // A count of -1 would give the step a negative span in Layout.
    return d.loops < 1 ? 1 : d.loops;
}

// Loop number and progress through it (0..1) at `position` seconds after the delay.
void LoopPoint(const TweenData& d, int loops, double position, long long& loop, float& u) {
    // There is no length to divide by, so the tween stands at the end of its last loop, or of loop
    // 0 when endless.
    if (d.duration <= 0.0f) {
        loop = loops > 0 ? loops - 1 : 0;
        u = 1.0f;
        return;
    }
    const double length = d.duration;
    // The floor below would name a loop too many at the exact end: with duration 2 and 3 loops,
    // position 6 must be loop 2 at 1, not loop 3 at 0.
    if (loops > 0 && position >= length * loops) {
        loop = loops - 1;
        u = 1.0f;
        return;
    }
    // With duration 2, position 5 is loop 2 at progress 0.5.
    loop = static_cast<long long>(std::floor(position / length));
    u = static_cast<float>((position - static_cast<double>(loop) * length) / length);
    u = std::clamp(u, 0.0f, 1.0f);
}

bool Backwards(const TweenData& d, long long loop) {
    // Loops count from 0, so a yoyo of 2 loops ends on loop 1 at progress 1, back at the start
    // value.
    return d.loopType == LoopType::Yoyo && (loop % 2) == 1;
}

// Calls a kept callback without copying it; a callback that replaces itself keeps the new one.
void Call(std::function<void()>& slot) {
    if (!slot) return;
    // Moved out for the call, so a callback that assigns a new function to the slot does not
    // destroy the one running.
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function has an unspecified state, and the test after the call needs it
    // empty.
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Of(const Scene& scene) {
    return scene.GetSystem<TweenSystem>();
}

// ---- Records ----

TweenData* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _slots.size()) return nullptr;
    TweenData* d = _slots[slot].get();
    return d->alive && d->generation == generation ? d : nullptr;
}

// Takes a collected slot or adds one and lists the tween as a root; the caller fills in the record
// through `out`.
Tween TweenSystem::Make(TweenData*& out) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
        // The reset would set the generation back to 1 and let an old handle match the new tween.
        // It also clears listedFree, so the slot can be collected again.
        const std::uint32_t generation = _slots[slot]->generation;
        *_slots[slot] = TweenData{};
        _slots[slot]->generation = generation;
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        // Each record has its own allocation, so references held by a running step survive when a
        // callback makes a tween and the vector grows.
        _slots.push_back(std::make_unique<TweenData>());
    }
    TweenData& d = *_slots[slot];
    d.alive = true;
    _roots.push_back(slot);
    out = &d;
    return Tween(this, slot, d.generation);
}

// The raised generation cuts off handles at once, while memory and callbacks stay until Collect
// because one of them may be running. A second kill does nothing.
void TweenSystem::KillData(TweenData& d) {
    if (!d.alive) return;
    d.alive = false;
    ++d.generation;
    d.playing = false;
    _needsCollect = true;
    // A sequence's steps die with it, down through nested sequences.
    for (const SequenceItem& item : d.items)
        if (item.slot != SequenceItem::NoSlot) KillData(*_slots[item.slot]);
}

void TweenSystem::Collect() {
    if (!_needsCollect) return;
    _needsCollect = false;
    for (std::uint32_t i = 0; i < _slots.size(); ++i) {
        TweenData& d = *_slots[i];
        // Without listedFree a dead slot would enter the free list twice and serve two tweens at
        // once.
        if (d.alive || d.listedFree) continue;
        // Let go of what the callbacks hold now, outside any callback.
        d.onUpdate = nullptr;
        d.onComplete = nullptr;
        d.getFloat = nullptr;
        d.setFloat = nullptr;
        d.getColour = nullptr;
        d.setColour = nullptr;
        d.transform = nullptr;
        d.target = nullptr;
        d.listedFree = true;
        _free.push_back(i);
    }
    // Killed and adopted tweens leave the list here and not when it happens, because Advance walks
    // it by index while callbacks run. Doing it along with freeing the slots also keeps a reused
    // slot from being listed twice.
    std::erase_if(_roots, [this](std::uint32_t slot) {
        const TweenData& d = *_slots[slot];
        return !d.alive || d.parent != TweenData::NoParent;
    });
}

// Looks through the steps too, so one step that targets the object is enough to match the whole
// sequence.
bool TweenSystem::Targets(const TweenData& d, const SceneObject& object) const {
    if (d.target == &object) return true;
    for (const SequenceItem& item : d.items)
        if (item.slot != SequenceItem::NoSlot && Targets(*_slots[item.slot], object)) return true;
    return false;
}

// Steps inside sequences count as well as the sequences themselves.
std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(),
                      [](const std::unique_ptr<TweenData>& d) { return d->alive; }));
}

int TweenSystem::KillTweensOf(const SceneObject& object) {
    int killed = 0;
    for (std::uint32_t slot : _roots) {
        TweenData& d = *_slots[slot];
        // An adopted tween may stay listed until the next Collect; it is judged as part of its
        // sequence, which counts as one kill.
        if (!d.alive || d.parent != TweenData::NoParent || !Targets(d, object)) continue;
        KillData(d);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll() {
    for (std::uint32_t slot : _roots) {
        TweenData& d = *_slots[slot];
        if (d.alive && d.parent == TweenData::NoParent) KillData(d);
    }
}

void TweenSystem::OnObjectDestroyed(SceneObject& object) {
    // Transform tweens hold a bare pointer, so they must be dead before another step could write
    // through it.
    KillTweensOf(object);
}

// ---- Making tweens ----

Tween TweenSystem::Float(std::function<float()> getter, std::function<void(float)> setter,
                         float end, float duration) {
    TweenData* d;
    Tween t = Make(d);
    d->kind = TweenKind::Float;
    d->getFloat = std::move(getter);
    d->setFloat = std::move(setter);
    d->end = glm::vec4(end, 0.0f, 0.0f, 0.0f);
    // Zero or less becomes 0, which with finite loops ends the tween on its first update.
    d->amount = d->duration = duration > 0.0f ? duration : 0.0f;
    return t;
}

Tween TweenSystem::FillAmount(std::function<float()> getter, std::function<void(float)> setter,
                              float end, float duration) {
    return Float(std::move(getter), std::move(setter), end, duration);
}

Tween TweenSystem::Colour(std::function<glm::vec4()> getter,
                          std::function<void(const glm::vec4&)> setter, const glm::vec4& end,
                          float duration) {
    TweenData* d;
    Tween t = Make(d);
    d->kind = TweenKind::Colour;
    d->getColour = std::move(getter);
    d->setColour = std::move(setter);
    d->end = end;
    d->amount = d->duration = duration > 0.0f ? duration : 0.0f;
    return t;
}

// Shared by the transform tweens. Bit i of `axes` marks component i as written; single-axis calls
// pass 0 for the others, which Rebase and ApplyValue then skip.
Tween TweenSystem::MakeTransform(Transform& transform, TweenKind kind, unsigned axes,
                                 const glm::vec3& end, float duration) {
    TweenData* d;
    Tween t = Make(d);
    d->kind = kind;
    d->axes = axes;
    d->transform = &transform;
    d->target = &transform.Object();
    d->end = glm::vec4(end, 0.0f);
    d->amount = d->duration = duration > 0.0f ? duration : 0.0f;
    return t;
}

Tween TweenSystem::Move(Transform& transform, const glm::vec3& end, float duration) {
    return MakeTransform(transform, TweenKind::Position, 0b111u, end, duration);
}
Tween TweenSystem::MoveX(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::Position, 0b001u, glm::vec3(end, 0.0f, 0.0f),
                         duration);
}
Tween TweenSystem::MoveY(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::Position, 0b010u, glm::vec3(0.0f, end, 0.0f),
                         duration);
}
Tween TweenSystem::MoveZ(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::Position, 0b100u, glm::vec3(0.0f, 0.0f, end),
                         duration);
}
Tween TweenSystem::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    return MakeTransform(transform, TweenKind::LocalPosition, 0b111u, end, duration);
}
Tween TweenSystem::LocalMoveX(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::LocalPosition, 0b001u, glm::vec3(end, 0.0f, 0.0f),
                         duration);
}
Tween TweenSystem::LocalMoveY(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::LocalPosition, 0b010u, glm::vec3(0.0f, end, 0.0f),
                         duration);
}
Tween TweenSystem::LocalMoveZ(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::LocalPosition, 0b100u, glm::vec3(0.0f, 0.0f, end),
                         duration);
}
Tween TweenSystem::Scale(Transform& transform, const glm::vec3& end, float duration) {
    return MakeTransform(transform, TweenKind::LocalScale, 0b111u, end, duration);
}
Tween TweenSystem::Scale(Transform& transform, float end, float duration) {
    return MakeTransform(transform, TweenKind::LocalScale, 0b111u, glm::vec3(end), duration);
}
Tween TweenSystem::LocalRotate(Transform& transform, const glm::vec3& endDegrees, float duration) {
    return MakeTransform(transform, TweenKind::LocalRotation, 0b111u, endDegrees, duration);
}

Tween TweenSystem::PunchScale(Transform& transform, const glm::vec3& punch, float duration,
                              int swings) {
    // The end value carries the size of the punch here, and ApplyValue adds it as a swing around
    // the start.
    Tween t = MakeTransform(transform, TweenKind::LocalScale, 0b111u, punch, duration);
    TweenData& d = *Find(t._slot, t._generation);
    d.punch = true;
    d.swings = swings > 0 ? swings : 1;
    // Linear progress spaces the swings evenly in time.
    d.ease = Ease::Linear;
    return t;
}

Sequence TweenSystem::CreateSequence() {
    TweenData* d;
    Tween t = Make(d);
    d->kind = TweenKind::Sequence;
    // Another curve would stretch and squeeze the time of all steps together.
    d->ease = Ease::Linear;
    return Sequence(this, t._slot, t._generation);
}

void TweenSystem::Append(std::uint32_t sequenceSlot, const Tween* child, float interval) {
    TweenData& sequence = *_slots[sequenceSlot];
    SequenceItem item;
    if (child) {
        // A slot number means nothing in another system, so a handle from elsewhere is treated as
        // gone.
        TweenData* c = child->_system == this ? child->Data() : nullptr;
        if (!c || c == &sequence || c->parent != TweenData::NoParent) {
            Log::Warn(
                "tween: a sequence was given a tween that is gone, is itself or already belongs to "
                "a sequence");
            return;
        }
        // From here on Root() gives nullptr for the child's handles and Advance passes it over.
        c->parent = sequenceSlot;
        item.slot = child->_slot;
        // The sequence plays it from its start: forget any time it ran on its own.
        c->playing = true;
        c->complete = false;
        c->position = 0.0;
        c->delayElapsed = 0.0;
        // Nothing died, but Collect must run to take the child off the root list.
        _needsCollect = true;
    } else {
        item.interval = interval;
    }
    sequence.items.push_back(item);
    Layout(sequence);
}

// ---- Values ----

void TweenSystem::StartValues(TweenData& d) {
    d.started = true;
    if (d.kind == TweenKind::Sequence) {
        // A step's delay or loops may have changed since it was appended, so the spans are
        // measured again.
        Layout(d);
        return;
    }
    if (!d.hasStart) {
        switch (d.kind) {
            case TweenKind::Float:
                d.start = glm::vec4(d.getFloat ? d.getFloat() : 0.0f, 0.0f, 0.0f, 0.0f);
                break;
            case TweenKind::Colour:
                d.start = d.getColour ? d.getColour() : glm::vec4(0.0f);
                break;
            case TweenKind::Position:
                d.start = glm::vec4(d.transform->Position(), 0.0f);
                break;
            case TweenKind::LocalPosition:
                d.start = glm::vec4(d.transform->LocalPosition(), 0.0f);
                break;
            case TweenKind::LocalScale:
                d.start = glm::vec4(d.transform->LocalScale(), 0.0f);
                break;
            case TweenKind::LocalRotation:
                d.start = glm::vec4(d.transform->LocalEulerAngles(), 0.0f);
                break;
            case TweenKind::Sequence:
                break;
        }
    }
    Rebase(d);
}

// Derives change and duration from start, end and amount, so it must follow any change to these
// once the start is known.
void TweenSystem::Rebase(TweenData& d) {
    const int n = Dimensions(d.kind);
    d.change = glm::vec4(0.0f);
    for (int i = 0; i < n; ++i) {
        // Unwritten axes keep a change of 0; otherwise the filler zeros of MoveX would add to the
        // distance of a speed-based tween.
        if (n == 3 && (d.axes & (1u << i)) == 0) continue;
        // Angles turn the shorter way on each axis: 350 to 10 changes by 20, so the written value
        // ends at 370.
        d.change[i] = d.kind == TweenKind::LocalRotation ? ShorterTurn(d.start[i], d.end[i])
                                                         : d.end[i] - d.start[i];
    }
    // A speed-based tween inside a sequence keeps its given length: the timeline is laid out
    // before its start is known.
    if (d.speedBased && d.parent == TweenData::NoParent) {
        float distance = 0.0f;
        for (int i = 0; i < 4; ++i) distance += d.change[i] * d.change[i];
        distance = std::sqrt(distance);
        // A change of (3, 4, 0) at speed 10 takes 5 / 10 = 0.5 s. Speed 0 gives duration 0 instead
        // of a division by zero.
        d.duration = d.amount > 0.0f ? distance / d.amount : 0.0f;
    } else {
        d.duration = d.amount;
    }
}

void TweenSystem::ApplyValue(TweenData& d, float p) {
    glm::vec4 v;
    if (d.punch) {
        // Half-waves of shrinking size that settle back on the start.
        const float shape = std::sin(kPi * static_cast<float>(d.swings) * p) * (1.0f - p);
        // With 3 swings, p = 1/6 gives sin = 1 times 5/6, so about 0.83 of the punch is added; p =
        // 1 adds practically nothing.
        v = d.start + d.end * shape;
    } else {
        // An ease such as InBack makes p negative, which takes the value beyond its start.
        v = d.start + d.change * p;
    }
    // Puts the written axes into the current vector, so MoveX and MoveY can run on one transform
    // without undoing each other.
    const auto merge = [&d, &v](glm::vec3 current) {
        for (int i = 0; i < 3; ++i)
            if (d.axes & (1u << i)) current[i] = v[i];
        return current;
    };
    switch (d.kind) {
        case TweenKind::Float:
            if (d.setFloat) d.setFloat(v.x);
            break;
        case TweenKind::Colour:
            if (d.setColour) d.setColour(v);
            break;
        case TweenKind::Position:
            d.transform->SetPosition(d.axes == 0b111u ? glm::vec3(v)
                                                      : merge(d.transform->Position()));
            break;
        case TweenKind::LocalPosition:
            d.transform->SetLocalPosition(d.axes == 0b111u ? glm::vec3(v)
                                                           : merge(d.transform->LocalPosition()));
            break;
        case TweenKind::LocalScale:
            // Scale and rotation tweens are made with all three axes, so they need no merge.
            d.transform->SetLocalScale(glm::vec3(v));
            break;
        case TweenKind::LocalRotation:
            d.transform->SetLocalEulerAngles(glm::vec3(v));
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenSystem::ApplyAt(TweenData& d, double position) {
    // Inside a sequence an endless tween plays one loop, matching the span Layout gives it.
    const int loops = d.parent == TweenData::NoParent ? d.loops : LoopsInSequence(d);
    long long loop;
    float u;
    LoopPoint(d, loops, position, loop, u);
    // Progress is mirrored before easing, so the way back follows the same curve: InQuad at u =
    // 0.25 backwards gives 0.75^2 = 0.5625.
    const float along = EaseValue(d.ease, Backwards(d, loop) ? 1.0f - u : u);
    if (d.kind == TweenKind::Sequence) {
        // The timeline has nothing before 0, where InBack would point.
        ApplySequence(d, loop, std::clamp(along, 0.0f, 1.0f) * d.duration);
    } else {
        ApplyValue(d, along);
    }
}

// ---- Sequences ----

void TweenSystem::Layout(TweenData& s) {
    // Steps lie end to end: a 1 s tween with 2 loops and a delay of 0.5, then a pause of 1, start
    // at 0 and 2.5 and make a duration of 3.5.
    float cursor = 0.0f;
    for (SequenceItem& item : s.items) {
        item.start = cursor;
        if (item.slot == SequenceItem::NoSlot) {
            item.span = item.interval;
        } else {
            TweenData& c = *_slots[item.slot];
            // The inner sequence goes first because its duration is part of the span below.
            if (c.kind == TweenKind::Sequence) Layout(c);
            // The delay is waited once, not before each loop.
            item.span = c.delay + c.duration * static_cast<float>(LoopsInSequence(c));
        }
        cursor += item.span;
    }
    s.duration = cursor;
}

// Moves the steps from the last local time to the new one. When the loop has changed, the old one
// is played to its end first, so the steps left in it still reach their ends and call back. If one
// step jumps several loops, those in between are not played.
void TweenSystem::ApplySequence(TweenData& s, long long loop, float local) {
    const std::uint32_t generation = s.generation;
    const std::uint32_t rewinds = s.rewinds;
    if (loop != s.lastLoop) {
        // Finish the loop that was playing, then set up the new one.
        const float previousEnd = Backwards(s, s.lastLoop) ? 0.0f : s.duration;
        MoveChildren(s, s.lastLocal, previousEnd, !Backwards(s, s.lastLoop), false);
        // A rewind has already reset lastLoop and lastLocal, and going on would overwrite them.
        if (s.generation != generation || s.rewinds != rewinds) return;
        if (s.loopType == LoopType::Restart) {
            // Takes the steps back to their start values, last one first, without callbacks.
            MoveChildren(s, s.duration, 0.0f, false, true);
            s.lastLocal = 0.0f;
        } else {
            // A yoyo turns round where it stands.
            s.lastLocal = previousEnd;
        }
        s.lastLoop = loop;
    }
    const float from = s.lastLocal;
    // Stored before the steps move, so that a rewind from a callback has the last word.
    s.lastLocal = local;
    // The direction comes from the times and not from the loop, since a curve such as OutBounce
    // runs back within a forward loop.
    MoveChildren(s, from, local, local >= from, false);
}

// Visits the steps that the stretch touches, in timeline order going forward and in reverse going
// back, so that where several write the same value the one nearest `to` writes last.
void TweenSystem::MoveChildren(TweenData& s, float from, float to, bool forward, bool quiet) {
    const std::uint32_t generation = s.generation;
    const std::uint32_t rewinds = s.rewinds;
    const std::size_t n = s.items.size();
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        // Copied, because a callback that appends a step may reallocate the vector.
        const SequenceItem item = s.items[i];
        if (item.slot == SequenceItem::NoSlot) continue;
        // Touching at an edge counts, so steps of zero length are not missed.
        if (item.start > high || item.start + item.span < low) continue;
        // The clamp brings a passed step exactly to its end: from 0.8 to 1.3 over steps at 0..1
        // and 1..2, the first goes to 1 and the second to 0.3.
        GotoChild(*_slots[item.slot], std::clamp(to - item.start, 0.0f, item.span), forward, quiet);
        // A callback may have killed or rewound the sequence: its timeline no longer holds.
        if (s.generation != generation || s.rewinds != rewinds) return;
    }
}

// Places a step at `local` seconds into its span, delay included. It does its own starting,
// callbacks and completion, because AdvanceRoot does not run for steps.
void TweenSystem::GotoChild(TweenData& c, float local, bool forward, bool quiet) {
    const double position = static_cast<double>(local) - c.delay;
    if (position < 0.0) {
        // Going back through its delay shows its start; going forward there leaves the step
        // before it in charge.
        if (!forward && c.started) {
            ApplyAt(c, 0.0);
            c.position = 0.0;
            c.complete = false;
        }
        return;
    }
    if (!c.started) {
        // Reading the start now would take a value the later steps have already changed.
        if (!forward) return;
        StartValues(c);
    }
    const double total = static_cast<double>(c.duration) * LoopsInSequence(c);
    const double at = std::min(position, total);
    c.position = at;
    ApplyAt(c, at);
    if (quiet) {
        // Cleared without a callback, so that onComplete can fire again in the next loop.
        if (at < total) c.complete = false;
        return;
    }
    const std::uint32_t generation = c.generation;
    Call(c.onUpdate);
    if (c.generation != generation) return;
    // A step is visited again when a later move begins at its edge; the complete flag keeps
    // onComplete from firing twice.
    if (forward && at >= total && !c.complete) {
        c.complete = true;
        Call(c.onComplete);
    } else if (at < total) {
        c.complete = false;
    }
}

// ---- Play control ----

void TweenSystem::Rewind(TweenData& d) {
    // Raised before anything is applied, so a step in progress further up the call stack sees that
    // its position is out of date.
    ++d.rewinds;
    d.position = 0.0;
    d.delayElapsed = 0.0;
    d.complete = false;
    if (d.kind == TweenKind::Sequence) {
        // Needs lastLocal before the reset below. Going back to front leaves the earliest step's
        // start value standing.
        if (d.started) MoveChildren(d, d.lastLocal, 0.0f, false, true);
        d.lastLoop = 0;
        d.lastLocal = 0.0f;
        // The quiet move does not clear the flag on a step of zero length, which would then not
        // call onComplete again.
        for (const SequenceItem& item : d.items)
            if (item.slot != SequenceItem::NoSlot) _slots[item.slot]->complete = false;
        return;
    }
    if (d.started) ApplyAt(d, 0.0);
}

// ---- The frame step ----

void TweenSystem::Advance(float scaledStep, float unscaledStep) {
    Collect();
    // Tweens made by callbacks join the end of the list and wait for the next frame.
    const std::size_t n = _roots.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed, because a callback that makes a tween may reallocate the list.
        TweenData& d = *_slots[_roots[i]];
        // An earlier callback in this same pass may have killed this tween or put it into a
        // sequence.
        if (!d.alive || d.parent != TweenData::NoParent) continue;
        AdvanceRoot(d, d.unscaled ? unscaledStep : scaledStep);
    }
    // Releases what the callbacks of finished tweens hold now instead of at the next step.
    Collect();
}

void TweenSystem::AdvanceRoot(TweenData& d, float step) {
    if (!d.playing || d.complete) return;
    // A tween that has not started still passes with a zero step, so without a delay it shows its
    // start value in frozen time.
    if (step <= 0.0f && d.started) return;  // frozen time: leave the value to others
    double left = step;
    if (d.delayElapsed < d.delay) {
        d.delayElapsed += left;
        if (d.delayElapsed < d.delay) return;
        // Time beyond the delay is played at once: delay 0.5 with 0.4 waited and a step of 0.3
        // leaves 0.2.
        left = d.delayElapsed - d.delay;
        d.delayElapsed = d.delay;
    }
    // Must come before the total below, since a speed-based duration is only known after it.
    if (!d.started) StartValues(d);
    d.position += left;
    const bool endless = d.loops < 0;
    const double total = static_cast<double>(d.duration) * (endless ? 1 : d.loops);
    const bool finished = !endless && d.position >= total;
    // The cap makes the last value and Elapsed() land on the end, however long the frame was.
    if (finished) d.position = total;

    // Noted before ApplyAt, because setters and the callbacks of a sequence's steps already run
    // inside it.
    const std::uint32_t generation = d.generation;
    const std::uint32_t rewinds = d.rewinds;
    ApplyAt(d, d.position);
    if (d.generation != generation || d.rewinds != rewinds) return;
    Call(d.onUpdate);
    if (!finished || d.generation != generation || d.rewinds != rewinds) return;
    // Set before the callback, so IsComplete() holds inside it and a Restart() there can clear the
    // flag again.
    d.complete = true;
    d.playing = false;
    Call(d.onComplete);
    // A restart from the callback has raised rewinds, so the tween lives on despite auto-kill.
    if (d.generation == generation && d.rewinds == rewinds && d.autoKill) KillData(d);
}

}  // namespace engine
