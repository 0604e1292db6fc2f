// SPDX-License-Identifier: MIT
// Cost of the bare frame loop over a scene of many idle objects.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace {

class Idle : public engine::Component {
public:
    void Tick() override { ++ticks; }
    int ticks = 0;
};

void SceneFrame(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("brick").AddComponent<Idle>();
    scene.Begin();
    for (auto _ : state) scene.RunFrame(1.0f / 60.0f);
}
BENCHMARK(SceneFrame)->Arg(2000);

}  // namespace
