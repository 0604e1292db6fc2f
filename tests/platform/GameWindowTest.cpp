// SPDX-License-Identifier: MIT
// The built game in a window under a private Xvfb: a scripted start, a few seconds of
// rolling, and the last frame checked for the track, its walls and the ball.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include "platform/XvfbDisplay.h"
#include "support/ProgramRun.h"
#include "platform/sdl/PngFile.h"

extern char** environ;

namespace {

using testing_support::ReadFile;

namespace fs = std::filesystem;
using platform::RgbaImage;

struct Rgb {
    int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

Rgb PixelOf(const RgbaImage& image, int x, int y) { return {image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2)}; }

// Colours of the scene data: the walls' theme colours and the sky.
struct Palette {
    std::vector<Rgb> walls;
    Rgb background{};
    // The ball's own colour and the one it shifts to as the fever meter fills.
    Rgb ball{255, 255, 255};
    Rgb ballFever{255, 255, 255};
};

Palette ReadPalette(std::string& error) {
    Palette p;
    const std::string file = BRICKROLL_SOURCE_DIR "/data/scene.toml";
    try {
        const toml::table data = toml::parse_file(file);
        const auto toRgb = [](const toml::array& a) {
            return Rgb{static_cast<int>(a[0].value_or(0)), static_cast<int>(a[1].value_or(0)),
                       static_cast<int>(a[2].value_or(0))};
        };
        if (const toml::array* colors = data.at_path("theme._colors").as_array())
            for (const toml::node& c : *colors)
                if (const toml::array* a = c.as_array()) p.walls.push_back(toRgb(*a));
        if (const toml::array* sky = data.at_path("look.background").as_array()) p.background = toRgb(*sky);
        if (const toml::array* ball = data.at_path("look.ball").as_array()) p.ball = toRgb(*ball);
        if (const toml::array* fever = data.at_path("ball._feverColor").as_array()) p.ballFever = toRgb(*fever);
    } catch (const toml::parse_error& e) {
        error = file + ": " + std::string(e.description());
        return {};
    }
    if (p.walls.empty()) error = file + ": no theme._colors";
    return p;
}

// A face of colour `c` under the sun: the colour scaled by its light (clipped at 255),
// and mixed with the sky by the fog at most a little, as near and middle rows are.
bool ShadeOf(const Rgb& pixel, const Rgb& c) {
    for (int step = 0; step <= 60; ++step) {
        const float s = 0.45f + 0.0175f * static_cast<float>(step);
        const auto lit = [s](int v) { return std::min(255, static_cast<int>(static_cast<float>(v) * s + 0.5f)); };
        if (std::abs(lit(c.r) - pixel.r) <= 8 && std::abs(lit(c.g) - pixel.g) <= 8 && std::abs(lit(c.b) - pixel.b) <= 8)
            return true;
    }
    return false;
}

// The lit side of the ball: its colour somewhere between its own and its fever colour
// (the meter has filled a little by then), a little lighter or darker.
bool LitBall(const Rgb& p, const Palette& palette) {
    for (int step = 0; step <= 20; ++step) {
        const float t = static_cast<float>(step) / 20.0f;
        const auto mix = [t](int a, int b) { return static_cast<float>(a) + (static_cast<float>(b - a)) * t; };
        const float c[3] = {mix(palette.ball.r, palette.ballFever.r), mix(palette.ball.g, palette.ballFever.g),
                            mix(palette.ball.b, palette.ballFever.b)};
        for (float s = 0.9f; s <= 1.3f; s += 0.05f) {
            const auto near = [s](int v, float channel) {
                return std::abs(static_cast<float>(v) - std::min(255.0f, channel * s)) <= 14.0f;
            };
            if (near(p.r, c[0]) && near(p.g, c[1]) && near(p.b, c[2])) return true;
        }
    }
    return false;
}

// Bounding box of the largest 4-connected patch of lit ball pixels in rows [top, bottom).
struct Patch {
    int pixels = 0, left = 0, right = 0, top = 0, bottom = 0;
};

Patch LargestBallPatch(const RgbaImage& image, const Palette& palette, int top, int bottom) {
    std::vector<char> seen(static_cast<std::size_t>(image.width * image.height), 0);
    std::vector<int> stack;
    Patch best;
    for (int y0 = top; y0 < bottom; ++y0)
        for (int x0 = 0; x0 < image.width; ++x0) {
            const auto at = static_cast<std::size_t>(y0 * image.width + x0);
            if (seen[at] || !LitBall(PixelOf(image, x0, y0), palette)) continue;
            Patch p{0, x0, x0, y0, y0};
            seen[at] = 1;
            stack.assign(1, y0 * image.width + x0);
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int x = i % image.width, y = i / image.width;
                ++p.pixels;
                p.left = std::min(p.left, x);
                p.right = std::max(p.right, x);
                p.top = std::min(p.top, y);
                p.bottom = std::max(p.bottom, y);
                const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[0] >= image.width || n[1] < top || n[1] >= bottom) continue;
                    const auto j = static_cast<std::size_t>(n[1] * image.width + n[0]);
                    if (seen[j] || !LitBall(PixelOf(image, n[0], n[1]), palette)) continue;
                    seen[j] = 1;
                    stack.push_back(n[1] * image.width + n[0]);
                }
            }
            if (p.pixels > best.pixels) best = p;
        }
    return best;
}

// What one run of the game left behind.
struct GameRun {
    bool started = false;
    int status = -1;  // exit code, or -1 if it did not exit normally
    std::string log;  // its standard error
    std::string stats;
    RgbaImage shot;
    bool shotRead = false;
};

class GameWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testing_platform::XvfbDisplay::Installed()) return;
        xvfb = new testing_platform::XvfbDisplay();
        if (!xvfb->Start(startError)) {
            delete xvfb;
            xvfb = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }

    void SetUp() override {
        if (!testing_platform::XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(xvfb, nullptr) << startError;
        ASSERT_TRUE(fs::exists(Binary())) << Binary() << " is not built";
        std::string pattern = (fs::temp_directory_path() / "brickroll_game_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    static std::string Binary() { return BRICKROLL_BINARY_DIR "/brickroll"; }

    void WriteFile(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        ASSERT_TRUE(out.good()) << path;
    }

    // Plays `script` in a window for `seconds` and collects the screenshot, statistics
    // and log. The game is started directly (no shell between), on our X server, with the
    // software renderer's two threads.
    GameRun Play(const std::string& script, double seconds, unsigned seed, const std::vector<std::string>& more = {}) {
        GameRun run;
        const fs::path scriptFile = dir / "script.txt", shotFile = dir / "shot.png", statsFile = dir / "stats.json",
                       logFile = dir / "stderr.txt", dataDir = dir / "data";
        fs::create_directories(dataDir);
        WriteFile(scriptFile, script);

        std::vector<std::string> args = {Binary(),         "--seed",       std::to_string(seed),
                                               "--data-dir",     dataDir.string(), "--input",
                                               scriptFile.string(), "--seconds", std::to_string(seconds),
                                               "--screenshot",   shotFile.string(), "--stats",
                                               statsFile.string()};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        // Our environment, with the display and driver settings the run needs. Under the
        // sanitizer build the GL driver's lasting allocations are not the game's leaks.
        const std::vector<std::string> overrides = {"DISPLAY=" + xvfb->Display(), "SDL_VIDEODRIVER=x11",
                                                    "LP_NUM_THREADS=2", "ASAN_OPTIONS=detect_leaks=0"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string& o) {
                return entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
            });
            if (!replaced) env.push_back(entry);
        }
        env.insert(env.end(), overrides.begin(), overrides.end());
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            run.log = std::string("posix_spawn: ") + std::strerror(spawned);
            return run;
        }
        run.started = true;

        // A hung game must not hang the suite: it gets a generous margin over its own stop.
        int status = 0;
        const int patienceTenths = static_cast<int>(seconds * 10.0) + 1200;
        pid_t done = 0;
        for (int i = 0; i < patienceTenths && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(100000);
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.log = "the game did not stop by itself; killed\n";
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.log += ReadFile(logFile);
        run.stats = ReadFile(statsFile);
        run.shotRead = platform::PngFile::Read(shotFile.string(), run.shot);
        // BRICKROLL_TEST_SHOTS names a folder that keeps the pictures for a look by eye.
        if (const char* keep = std::getenv("BRICKROLL_TEST_SHOTS"); keep && *keep && run.shotRead) {
            std::error_code ec;
            fs::copy_file(shotFile,
                          fs::path(keep) / ("brickroll_" +
                                            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                            ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
        return run;
    }

    static testing_platform::XvfbDisplay* xvfb;
    static std::string startError;
    fs::path dir;
};
testing_platform::XvfbDisplay* GameWindow::xvfb = nullptr;
std::string GameWindow::startError;

// The number that follows "key": in a flat JSON text, or -1 if the key is missing.
double JsonNumber(const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return -1.0;
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// The band between the HUD and the ball, sampled: how many pixels show the theme colour
// seen most there (in its light and shade), and how many the sky.
struct Band {
    int sampled = 0, wall = 0, sky = 0;
};
Band WallBand(const RgbaImage& image, const Palette& palette) {
    Band band;
    std::vector<int> perColour(palette.walls.size(), 0);
    for (int y = image.height * 38 / 100; y < image.height * 58 / 100; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const Rgb p = PixelOf(image, x, y);
            ++band.sampled;
            if (std::abs(p.r - palette.background.r) + std::abs(p.g - palette.background.g) +
                    std::abs(p.b - palette.background.b) <= 6)
                ++band.sky;
            for (std::size_t c = 0; c < palette.walls.size(); ++c)
                if (ShadeOf(p, palette.walls[c])) {
                    ++perColour[c];
                    break;
                }
        }
    if (!perColour.empty()) band.wall = *std::max_element(perColour.begin(), perColour.end());
    return band;
}

// At the window's full size, and drawn at half of it and stretched over the window.
TEST_F(GameWindow, RollingAfterTheStartShowsWallsOfTheThemeAndTheBall) {
    std::string paletteError;
    const Palette palette = ReadPalette(paletteError);
    ASSERT_TRUE(paletteError.empty()) << paletteError;
    for (const char* scale : {"1", "0.5"}) {
        SCOPED_TRACE(std::string("--render-scale ") + scale);
        // Each run a first launch.
        fs::remove_all(dir / "data");

        // Accept the privacy notice, start, roll for a second and a half and let go: the ball
        // stops on the safe lane among the burst walls. On this seed the first level opens
        // with no black brick on the ball's lane, and the lane is one the camera keeps in view.
        const GameRun run = Play("0.4 tap PrivacyOkButton\n"
                                 "0.8 tap StartButton\n"
                                 "1.2 press\n"
                                 "2.7 release\n",
                                 3.8, 3, {"--render-scale", scale});
        ASSERT_TRUE(run.started) << run.log;
        ASSERT_EQ(run.status, 0) << run.log;
        ASSERT_TRUE(run.shotRead) << "no screenshot\n" << run.log;
        const RgbaImage& image = run.shot;
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 960);

        // The script reached the game: rows were entered (5 points each), no death, level 1.
        EXPECT_GE(JsonNumber(run.stats, "score"), 50.0) << run.stats;
        EXPECT_EQ(JsonNumber(run.stats, "deaths"), 0.0) << run.stats;
        EXPECT_EQ(JsonNumber(run.stats, "levelIndex"), 0.0) << run.stats;
        EXPECT_GT(JsonNumber(run.stats, "fps"), 0.0) << run.stats;
        EXPECT_DOUBLE_EQ(JsonNumber(run.stats, "pixelRatio"), std::atof(scale)) << run.stats;

        // Walls ahead: in the band between the HUD and the ball, a good share of the picture
        // shows one theme colour in its light and shade.
        const Band band = WallBand(image, palette);
        EXPECT_GT(band.wall, band.sampled * 30 / 100) << "wall pixels " << band.wall << " of " << band.sampled
                                                      << "; at the middle "
                                                      << PixelOf(image, image.width / 2, image.height * 35 / 100);
        // The track fills the middle of the view; the sky shows only beside it, where the view
        // leaves a margin on either side of the track's whole width.
        EXPECT_LT(band.sky, band.sampled * 40 / 100) << "sky pixels " << band.sky << " of " << band.sampled;

        // The ball: a round, ball-sized patch of its colour below the middle, where the camera that
        // follows it from behind and above keeps it.
        const Patch ball = LargestBallPatch(image, palette, image.height * 40 / 100, image.height * 75 / 100);
        const int width = ball.right - ball.left + 1, height = ball.bottom - ball.top + 1;
        EXPECT_GE(width, 45) << "ball patch at x " << ball.left << ".." << ball.right << ", y " << ball.top << ".."
                             << ball.bottom;
        EXPECT_LE(width, 110);
        EXPECT_GT(height * 10, width * 6);
        EXPECT_LT(height * 10, width * 16);
        EXPECT_GT(ball.pixels, width * height / 2);
    }
}

// A run its script quits (as a player closing the window would) still writes its
// screenshot: the picture as the game stands when it stops, and the run succeeds.
TEST_F(GameWindow, ARunEndedByItsScriptKeepsItsLastPicture) {
    std::string paletteError;
    const Palette palette = ReadPalette(paletteError);
    ASSERT_TRUE(paletteError.empty()) << paletteError;
    const GameRun run = Play("0.4 tap PrivacyOkButton\n"
                             "0.8 tap StartButton\n"
                             "1.2 press\n"
                             "2.0 quit\n",
                             6.0, 3);
    ASSERT_TRUE(run.started) << run.log;
    EXPECT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(run.shotRead) << "no screenshot\n" << run.log;
    EXPECT_EQ(run.shot.width, 540);
    EXPECT_EQ(run.shot.height, 960);
    // It stopped at the quit, not at the time limit, and shows the walls it was rolling into.
    EXPECT_LT(JsonNumber(run.stats, "seconds"), 2.5) << run.stats;
    const Band band = WallBand(run.shot, palette);
    EXPECT_GT(band.wall, band.sampled * 30 / 100) << "wall pixels " << band.wall << " of " << band.sampled;
}

// On every screen shape the track's row under the resting ball lies whole in the picture
// with sky on either side, at least 2 % of the width, and the statistics' own figure of the
// smallest margin agrees.
TEST_F(GameWindow, TheTrackFitsEveryScreenShapeWithAMarginOnEitherSide) {
    std::string paletteError;
    const Palette palette = ReadPalette(paletteError);
    ASSERT_TRUE(paletteError.empty()) << paletteError;
    const struct {
        int width, height;
    } shapes[] = {{390, 844}, {360, 780}, {412, 915}, {540, 960}, {820, 1180}, {844, 390}, {1280, 720}};
    for (const auto& shape : shapes) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(size);
        // A first launch each time: the privacy notice asks again.
        fs::remove_all(dir / "data");
        const GameRun run = Play("0.4 tap PrivacyOkButton\n0.8 tap StartButton\n", 1.6, 3, {"--window", size});
        ASSERT_TRUE(run.started) << run.log;
        ASSERT_EQ(run.status, 0) << run.log;
        ASSERT_TRUE(run.shotRead) << run.log;
        const RgbaImage& image = run.shot;
        ASSERT_EQ(image.width, shape.width);
        ASSERT_EQ(image.height, shape.height);
        // The ball at rest, and the row of pixels through its middle.
        const Patch ball = LargestBallPatch(image, palette, image.height / 3, image.height);
        ASSERT_GT(ball.pixels, 50);
        const int y = (ball.top + ball.bottom) / 2;
        const auto sky = [&](int x) {
            const Rgb p = PixelOf(image, x, y);
            return std::abs(p.r - palette.background.r) + std::abs(p.g - palette.background.g) +
                       std::abs(p.b - palette.background.b) <= 30;
        };
        int left = 0, right = image.width - 1;
        while (left < image.width && sky(left)) ++left;
        while (right >= 0 && sky(right)) --right;
        const double leftShare = static_cast<double>(left) / image.width;
        const double rightShare = static_cast<double>(image.width - 1 - right) / image.width;
        EXPECT_GE(leftShare, 0.02) << "the track reaches x " << left << " at y " << y;
        EXPECT_GE(rightShare, 0.02) << "the track reaches x " << right << " at y " << y;
        int skyInside = 0;
        for (int x = left; x <= right; ++x) skyInside += sky(x) ? 1 : 0;
        EXPECT_LE(skyInside, (right - left) / 50) << "sky inside the track's row";
        EXPECT_GE(JsonNumber(run.stats, "minTrackMarginShare"), 0.02) << run.stats;
    }
}

}  // namespace
