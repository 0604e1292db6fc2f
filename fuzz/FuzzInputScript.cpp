// SPDX-License-Identifier: MIT
// Fuzzes the input-script reader: any bytes give commands in time order or one error.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    const bool ok =
        app::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", commands, error);
    if (ok != error.empty() && ok) std::abort();
    for (std::size_t i = 1; i < commands.size(); ++i)
        if (commands[i].seconds < commands[i - 1].seconds) std::abort();
    return 0;
}
