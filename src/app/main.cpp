// SPDX-License-Identifier: MIT
// Brickroll's entry point.
#include "app/GameApp.h"
#include "app/Options.h"

// A parse that yields an exit code ends the program before the game starts.
int main(int argc, char** argv) {
    app::Options options;
    if (const auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
    return app::RunGame(options);
}
