// SPDX-License-Identifier: MIT
// Development log on spdlog, with a small memory of recent lines.
#include "engine/Log.h"

#include "engine/FileText.h"
#include "engine/ShownText.h"

#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

constexpr std::size_t kRecentLines = 256;

// The mutex guards recent alone. Open and Close change logger and filePath without it, so they
// must not run while another thread logs.
struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::string filePath;
    std::deque<std::string> recent;
    std::mutex mutex;
};

// Built on the first call, so a line logged during static initialisation already finds a complete
// state.
LogState& State() {
    static LogState state;
    return state;
}

// Remembers the line even when no logger is open, then passes it to the sinks after the lock is
// released, so slow output never holds up Recent.
void Write(spdlog::level::level_enum level, std::string_view text) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        s.recent.emplace_back(text);
        // At most 256 lines stay: the 257th pushes out the first.
        if (s.recent.size() > kRecentLines) s.recent.pop_front();
    }
    // Passed as a string view, not as a format string, so braces in the text come out unchanged.
    if (s.logger) s.logger->log(level, spdlog::string_view_t(text.data(), text.size()));
}

}  // namespace

void Log::Open(const std::string& filePath, bool toStandardError) {
    LogState& s = State();
    std::vector<spdlog::sink_ptr> sinks;
    s.filePath.clear();
    bool errorsToStandardError = false;
    std::string problem;
    if (!filePath.empty() && !ReadyToAppend(filePath, problem)) {
        std::fprintf(stderr, "brickroll: cannot open the log file %s: it %s; errors go to standard error instead\n",
                     ShownPath(filePath).c_str(), problem.c_str());
        // With the full standard error sink requested, a second one would print each error twice.
        errorsToStandardError = !toStandardError;
    } else if (!filePath.empty()) {
        try {
            // One older file is kept (name.1.log); a chatty run never fills the disk.
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(filePath, Log::MaxFileBytes, 1));
            // Set only once the sink exists; after a failure it stays empty and WhereErrorsGo
            // names standard error.
            s.filePath = filePath;
        } catch (const spdlog::spdlog_ex& e) {
            std::fprintf(stderr, "brickroll: cannot open the log file %s: %s; errors go to standard error instead\n",
                         ShownPath(filePath).c_str(), ShownPath(e.what()).c_str());
            errorsToStandardError = !toStandardError;
        }
    }
    if (toStandardError) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    if (errorsToStandardError) {
        auto errors = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The level sits on this sink alone, so the fallback drops info and warning lines.
        errors->set_level(spdlog::level::err);
        sinks.push_back(std::move(errors));
    }
    // Without sinks the logger is null, and Write then only fills recent.
    s.logger = sinks.empty() ? nullptr : std::make_shared<spdlog::logger>("brickroll", sinks.begin(), sinks.end());
    if (s.logger) {
        s.logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // Info is the lowest level written here, so every line is flushed at once.
        s.logger->flush_on(spdlog::level::info);
    }
}

void Log::Close() {
    // The remembered lines survive closing; only ClearRecent empties them.
    State().logger.reset();
    State().filePath.clear();
}

const std::string& Log::FilePath() { return State().filePath; }

std::string Log::WhereErrorsGo() { return FilePath().empty() ? "standard error" : "the log, " + FilePath(); }

void Log::Info(std::string_view text) { Write(spdlog::level::info, text); }
void Log::Warn(std::string_view text) { Write(spdlog::level::warn, text); }
void Log::Error(std::string_view text) { Write(spdlog::level::err, text); }

std::vector<std::string> Log::Recent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Copied under the lock, oldest first, so the caller can walk the lines while others log.
    return {s.recent.begin(), s.recent.end()};
}

void Log::ClearRecent() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

}  // namespace engine
