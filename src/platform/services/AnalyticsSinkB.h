// SPDX-License-Identifier: MIT
// Analytics service B on the desktop: its calls become lines of the analytics log.
#pragma once

#include "game/common/IAnalyticsB.h"

namespace platform {

class AnalyticsFile;

// Writes {"sdk": "B", "op": "startProgression" | "endProgression" | "levelUp", ...} lines.
class AnalyticsSinkB final : public game::IAnalyticsB {
public:
    // `file` outlives the sink.
    explicit AnalyticsSinkB(AnalyticsFile& file) : _file(file) {}

    void StartProgressionEvent(std::string_view location, const game::ProgressionEventParams& params) override;
    void EndProgressionEvent(std::string_view location, const game::ProgressionEventParams& params) override;
    void LevelUp(int level) override;

private:
    void Progression(std::string_view op, std::string_view location, const game::ProgressionEventParams& params);

    AnalyticsFile& _file;
};

}  // namespace platform
