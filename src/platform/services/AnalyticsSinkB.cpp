// SPDX-License-Identifier: MIT
// Analytics service B on the desktop: its calls become lines of the analytics log.
#include "platform/services/AnalyticsSinkB.h"

#include "platform/services/AnalyticsFile.h"

namespace platform {

// Turns service B's calls into lines of the shared log, keeping no state of its own. Both
// progression events pass through Progression, so their lines hold the same fields in the same
// order and differ in "op" and the values given.
void AnalyticsSinkB::Progression(std::string_view op, std::string_view location,
                                 const game::ProgressionEventParams& params) {
    // End must finish the chain, since Begin and the Add calls only build up the line.
    _file.Begin("B", op)
        .AddText("location", location)
        .AddInteger("difficulty", params.difficulty)
        .AddText("source", params.source)
        .AddFlag("success", params.successfulCompletion)
        .AddInteger("duration", params.duration)
        .End();
}

void AnalyticsSinkB::StartProgressionEvent(std::string_view location, const game::ProgressionEventParams& params) {
    Progression("startProgression", location, params);
}

void AnalyticsSinkB::EndProgressionEvent(std::string_view location, const game::ProgressionEventParams& params) {
    Progression("endProgression", location, params);
}

void AnalyticsSinkB::LevelUp(int level) { _file.Begin("B", "levelUp").AddInteger("level", level).End(); }

}  // namespace platform
