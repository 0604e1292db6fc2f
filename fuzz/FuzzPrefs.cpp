// SPDX-License-Identifier: MIT
// Fuzzes the preferences reader: any bytes must parse or be refused, never crash.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, int, std::less<>> values;
    std::string problem;
    engine::Prefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size), values, problem);
    return 0;
}
