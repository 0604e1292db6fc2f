// SPDX-License-Identifier: MIT
// Cost of the tween step over a level's worth of looping hazards and kept screen tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

// One tween frame over `range(0)` hazards, each sliding in an endless four-step loop.
void TweenHazardLoops(benchmark::State& state) {
    engine::TweenSystem tweens;
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform& t = scene.CreateObject("hazard").GetTransform();
        t.SetPosition({-3.5f, 0.0f, static_cast<float>(i)});
        engine::Tween forward = tweens.Move(t, {3.5f, 0.0f, static_cast<float>(i)}, 3.0f);
        forward.SetEase(engine::Ease::OutBounce);
        engine::Tween backward = tweens.Move(t, {-3.5f, 0.0f, static_cast<float>(i)}, 3.0f);
        backward.SetEase(engine::Ease::OutBounce);
        engine::Sequence loop = tweens.CreateSequence();
        loop.AppendInterval(0.1f * static_cast<float>(i % 20))
            .Append(forward)
            .AppendInterval(1.0f)
            .Append(backward);
        loop.SetLoops(-1);
    }
    for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenHazardLoops)->Arg(100)->Arg(1000);

// Restarting and changing kept float tweens, as the screens do on every progress event.
void TweenKeptRestarts(benchmark::State& state) {
    engine::TweenSystem tweens;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
    std::vector<engine::Tween> kept;
    for (float& v : values)
        kept.push_back(tweens.Float([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
                           .SetAutoKill(false));
    float end = 0.0f;
    for (auto _ : state) {
        end = end > 0.5f ? 0.0f : end + 0.01f;
        for (engine::Tween& t : kept) t.ChangeValues(0.0f, end, 0.5f).Restart();
        tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenKeptRestarts)->Arg(100);

}  // namespace
