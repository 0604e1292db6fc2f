// SPDX-License-Identifier: MIT
// Analytics service A on the desktop: its calls become lines of the analytics log.
#include "platform/services/AnalyticsSinkA.h"

#include <string_view>

#include "platform/services/AnalyticsFile.h"

namespace platform {

namespace {

std::string_view StatusName(game::ProgressionStatus status) {
    switch (status) {
        case game::ProgressionStatus::Start:
            return "start";
        case game::ProgressionStatus::Complete:
            return "complete";
        case game::ProgressionStatus::Fail:
            return "fail";
    }
    return "start";
}

}  // namespace

void AnalyticsSinkA::Initialise() { _file.Begin("A", "initialise").End(); }

void AnalyticsSinkA::ProgressionEvent(game::ProgressionStatus status, std::string_view name) {
    _file.Begin("A", "progression").AddText("status", StatusName(status)).AddText("name", name).End();
}

void AnalyticsSinkA::DesignEvent(std::string_view eventName) {
    _file.Begin("A", "design").AddText("event", eventName).End();
}

}  // namespace platform
