// SPDX-License-Identifier: MIT
// Fuzzes the preferences reader: any bytes must parse or be refused, never crash; what is
// read, written out again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<engine::PrefsKey> keys = {{"CurrenLevelKey", 0, 0, 99999}, {"IsVibrationOn", 1, 0, 1}};
    engine::Prefs::Values values;
    std::vector<std::string> damaged;
    std::string problem;
    if (!engine::Prefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size), keys, values, damaged,
                              problem))
        return 0;
    engine::Prefs::Values again;
    damaged.clear();
    if (!engine::Prefs::Parse(engine::Prefs::Format(values), keys, again, damaged, problem) || !damaged.empty() ||
        again != values)
        std::abort();
    return 0;
}
