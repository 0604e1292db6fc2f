// SPDX-License-Identifier: MIT
// Fuzzes the scene-data reader: any bytes load or give one DataError, never a crash.
#include <cstdint>
#include <string>

#include "app/DataTable.h"
#ifdef BRICKROLL_FUZZ_SCENE_LOADER
#include "app/SceneData.h"
#endif

// The build flag picks the path: with it, the text goes through the game's full scene reader;
// without it, through a small made-up table that tries several kinds of typed read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes inside the input, which a plain C string would cut short.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
#ifdef BRICKROLL_FUZZ_SCENE_LOADER
        app::SceneData scene;
        app::ReadSceneData(app::ParseDataText(text, "fuzz.toml"), scene);
#else
        app::DataTable root = app::ParseDataText(text, "fuzz.toml");
        if (root.Has("ball")) {
            app::DataTable ball = root.Table("ball");
            ball.Float("_maxSpeed", 1, 50);
            ball.Color("colour");
            ball.Curve("curve", 0, 100);
            ball.FloatArray("list", 0, 1, 1, 8);
            for (app::DataTable& t : ball.TableArray("groups", 0, 16)) t.String("tag");
            ball.Finish();
        }
        root.Finish();
#endif
    } catch (const app::DataError&) {
    }
    // A refused input also ends here as a normal run; an exception of another type leaves the
    // function and counts as a crash.
    return 0;
}
