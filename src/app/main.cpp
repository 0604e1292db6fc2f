// SPDX-License-Identifier: MIT
// Brickroll's entry point.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "engine/Scene.h"
#include "platform/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
    CLI::App app{"Brickroll: roll the ball through the brick walls."};
    int frames = 600;
    app.add_option("--frames", frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    engine::Scene scene;
    platform::HeadlessRunner runner(scene);
    std::puts("brickroll: no window yet; running the frame loop of an empty scene headless.");
    runner.Step(frames);
    std::printf("brickroll: ran %d frames (%.2f s of game time).\n", frames, scene.GetTime().UnscaledTime());
    return 0;
}
