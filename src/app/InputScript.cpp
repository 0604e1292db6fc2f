// SPDX-License-Identifier: MIT
// Reading input scripts line by line with exact error positions.
#include "app/InputScript.h"

#include <cmath>
#include <cstdlib>

#include "app/ShownText.h"
#include "engine/FileText.h"
#include "engine/NumberText.h"

namespace app {

namespace {

// Turns script text into a list of commands and back again. LoadInputScript reads a file of at
// most 8 MiB and hands the text to ParseInputScript, which takes each line apart word by word,
// checks it and appends one command. FormatScriptCommand is the reverse, giving one line without
// its newline. CheckTapTargets runs on an already parsed list, because its messages use the line
// numbers stored while parsing. The functions keep no state between calls, and failures come back
// as false with a message.
constexpr std::size_t kMaxScriptBytes = 8u << 20;
constexpr double kMaxSeconds = 1e7;

// The result is a view into the same characters, so it is valid only as long as the text behind
// it. Dropping '\r' lets lines ending in "\r\n" parse like plain ones.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Cuts the first word off `s` and leaves the rest for the next call: "1.5 tap play" gives "1.5"
// and leaves " tap play". At the end of the line the word is empty, which is how the parser
// notices a missing name.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

// The shortest text that reads back as the same number.
std::string Number(double value) { return engine::ShortestText(value); }

}  // namespace

// Stops at the first bad line: `out` is then empty and `error` names the file and line. On success
// `out` holds the commands in file order; a text with no commands also succeeds.
bool ParseInputScript(std::string_view text, const std::string& file, std::vector<ScriptCommand>& out,
                      std::string& error) {
    out.clear();
    int lineNumber = 0;
    double last = 0.0;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // With no newline left, `eol + 1` would wrap to 0 and the loop would never end, so the
        // last line takes everything that remains.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Counted before the skip below, so blank lines and comments do not shift the reported
        // numbers.
        ++lineNumber;
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& why) {
            error = ShownPath(file) + ":" + std::to_string(lineNumber) + ": " + why;
            out.clear();
            return false;
        };

        const std::string_view timeWord = NextWord(line);
        ScriptCommand command;
        command.line = lineNumber;
        if (!engine::ReadDecimal(timeWord, command.seconds) || !std::isfinite(command.seconds) ||
            command.seconds < 0.0 || command.seconds > kMaxSeconds)
            return fail("expected a time in seconds (0 or more) at the start of the line, found '" +
                        ShownText(timeWord) + "'");
        // Equal times are allowed, so several commands can share one moment: after 2.5, another
        // 2.5 passes and 2.4 is refused.
        if (command.seconds < last) return fail("times must not go backwards");
        last = command.seconds;

        // A number word of the line: finite, within limits.
        auto number = [&](double low, double high, double& value) {
            // Takes its word off `line` even when the check fails, so successive calls read X and
            // then Y.
            const std::string_view word = NextWord(line);
            return engine::ReadDecimal(word, value) && std::isfinite(value) && value >= low && value <= high;
        };
        const std::string_view verb = NextWord(line);
        if (verb == "press" || verb == "release") {
            command.action = verb == "press" ? ScriptAction::Press : ScriptAction::Release;
            // Only looks ahead. With anything left on the line both coordinates are required, so
            // "press 10" fails.
            if (!Trim(line).empty()) {
                double x = 0.0, y = 0.0;
                if (!number(0.0, 1e5, x) || !number(0.0, 1e5, y))
                    return fail("'" + std::string(verb) + "' takes no place or a place X Y in pixels (0 to 100000)");
                command.point = glm::vec2(static_cast<float>(x), static_cast<float>(y));
                command.hasPoint = true;
            }
        } else if (verb == "screen") {
            command.action = ScriptAction::Screen;
            double w = 0.0, h = 0.0;
            if (!number(1.0, 1e5, w) || !number(1.0, 1e5, h))
                return fail("'screen' needs a width and a height in pixels (1 to 100000)");
            command.point = glm::vec2(static_cast<float>(w), static_cast<float>(h));
        } else if (verb == "seed") {
            command.action = ScriptAction::Seed;
            double seed = 0.0;
            // A double holds every 32-bit whole number exactly, so the floor test rejects
            // fractions such as 1.5 and the cast below loses nothing.
            if (!number(0.0, 4294967295.0, seed) || seed != std::floor(seed))
                return fail("'seed' needs a whole number from 0 to 4294967295");
            // Comments and blank lines add nothing to `out`, so they may come before the seed. A
            // second seed is refused here too.
            if (!out.empty()) return fail("'seed' must be the first command");
            command.seed = static_cast<std::uint32_t>(seed);
        } else if (verb == "pause") command.action = ScriptAction::Pause;
        else if (verb == "resume") command.action = ScriptAction::Resume;
        else if (verb == "quit") command.action = ScriptAction::Quit;
        else if (verb == "tap") {
            command.action = ScriptAction::Tap;
            const std::string_view name = NextWord(line);
            if (name.empty()) return fail("'tap' needs the name of a control");
            if (name.size() > 128) return fail("control name too long: '" + ShownText(name) + "'");
            command.target = std::string(name);
        } else if (verb == "key" || verb == "keydown" || verb == "keyup" || verb == "button" ||
                   verb == "buttondown" || verb == "buttonup") {
            const bool pad = verb.substr(0, 6) == "button";
            // Strips "button" or "key": "buttonup" leaves "up", "keydown" leaves "down", and a
            // bare "key" leaves nothing, which means a plain Key.
            const std::string_view suffix = verb.substr(pad ? 6 : 3);
            command.action = suffix == "down" ? ScriptAction::KeyDown
                             : suffix == "up" ? ScriptAction::KeyUp
                                              : ScriptAction::Key;
            const std::string_view name = NextWord(line);
            if (name.empty())
                return fail("'" + std::string(verb) + "' needs the name of a " + (pad ? "gamepad button" : "key"));
            const std::optional<engine::Key> key = engine::KeyFromName(name, pad);
            if (!key)
                return fail(pad ? "unknown gamepad button '" + ShownText(name) +
                                      "' (expected a, b, start, dpup, dpdown, dpleft or dpright)"
                                : "unknown key '" + ShownText(name) +
                                      "' (expected Return, Space, Escape, Tab, Up, Down, Left or Right)");
            command.key = *key;
            command.target = std::string(name);
        } else {
            return fail("expected press, release, screen W H, seed N, tap NAME, key NAME, keydown NAME, keyup NAME, button NAME, "
                        "buttondown NAME, buttonup NAME, pause, resume or quit, found '" +
                        ShownText(verb) + "'");
        }
        // Each branch has taken the words it knows, so the 30 in "press 10 20 30" is caught here.
        if (!Trim(line).empty()) return fail("unexpected text after the command: '" + ShownText(Trim(line)) + "'");
        out.push_back(std::move(command));
    }
    return true;
}

// The verbs and word order must match ParseInputScript; a change to one side alone makes
// recordings fail to replay.
std::string FormatScriptCommand(const ScriptCommand& command) {
    std::string line = Number(command.seconds) + ' ';
    const bool pad = engine::IsGamepadKey(command.key);
    switch (command.action) {
        case ScriptAction::Press:
        case ScriptAction::Release: {
            line += command.action == ScriptAction::Press ? "press" : "release";
            if (command.hasPoint) line += " " + Number(command.point.x) + " " + Number(command.point.y);
            return line;
        }
        case ScriptAction::Screen:
            return line + "screen " + Number(command.point.x) + " " + Number(command.point.y);
        case ScriptAction::Seed:
            return line + "seed " + std::to_string(command.seed);
        case ScriptAction::Tap:
            return line + "tap " + command.target;
        case ScriptAction::Pause:
            return line + "pause";
        case ScriptAction::Resume:
            return line + "resume";
        case ScriptAction::Quit:
            return line + "quit";
        case ScriptAction::Key:
        case ScriptAction::KeyDown:
        case ScriptAction::KeyUp: {
            // "key", "keydown" or "keyup"; "button…" for a gamepad's.
            const char* suffix = command.action == ScriptAction::KeyDown ? "down"
                                 : command.action == ScriptAction::KeyUp ? "up"
                                                                         : "";
            return line + (pad ? "button" : "key") + suffix + " " + std::string(engine::KeyName(command.key));
        }
    }
    return line;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptCommand>& out, std::string& error) {
    // A pipe is fine (a script made on the fly); a folder or an endless device is not.
    std::string text, problem;
    if (!engine::ReadFileText(path, kMaxScriptBytes, engine::FileKind::Stream, text, problem)) {
        // The hint depends on the word "larger" in the reader's message; if that wording changes,
        // the load still fails but the hint disappears.
        error = ShownPath(path) + ": " + problem + (problem.find("larger") != std::string::npos ? " (too large for an input script)" : "");
        return false;
    }
    return ParseInputScript(text, path, out, error);
}

bool CheckTapTargets(const std::vector<ScriptCommand>& commands, const std::set<std::string, std::less<>>& controls,
                     const std::string& file, std::string& error) {
    for (const ScriptCommand& c : commands) {
        // Names must match exactly, and the first unknown tap ends the check.
        if (c.action != ScriptAction::Tap || controls.count(c.target)) continue;
        std::string known;
        for (const std::string& name : controls) known += (known.empty() ? "" : ", ") + name;
        error = ShownPath(file) + ":" + std::to_string(c.line) + ": no control named '" + ShownText(c.target) +
                "'; the controls are " + known;
        return false;
    }
    return true;
}

}  // namespace app
