// SPDX-License-Identifier: MIT
// Numbers as the shortest text that reads back as the same number, the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly this number, in plain or
// exponent form, whichever is shorter (plain on a tie): 0.1f -> "0.1", 1e6f -> "1e+06",
// 123456.0f -> "123456", 0.0001f -> "1e-04". The same text as std::to_chars gives where a
// standard library has it, written with printf so that every platform (the browser
// build's too) writes the same.
std::string ShortestText(float number);
std::string ShortestText(double number);

// Reads a plain decimal number ("12", "0.5", ".5", "1e3", "-2") the same with every
// standard library (some have no floating-point from_chars); false for anything else
// (signs written as '+', hexadecimal, "inf", spaces).
bool ReadDecimal(std::string_view word, double& value);

}  // namespace engine
