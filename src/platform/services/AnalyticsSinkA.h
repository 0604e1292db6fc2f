// SPDX-License-Identifier: MIT
// Analytics service A on the desktop: its calls become lines of the analytics log.
#pragma once

#include "game/common/IAnalyticsA.h"

namespace platform {

class AnalyticsFile;

// Writes {"sdk": "A", "op": "initialise" | "progression" | "design", ...} lines.
class AnalyticsSinkA final : public game::IAnalyticsA {
public:
    // `file` outlives the sink.
    explicit AnalyticsSinkA(AnalyticsFile& file) : _file(file) {}

    void Initialise() override;
    void ProgressionEvent(game::ProgressionStatus status, std::string_view name) override;
    void DesignEvent(std::string_view eventName) override;

private:
    AnalyticsFile& _file;
};

}  // namespace platform
