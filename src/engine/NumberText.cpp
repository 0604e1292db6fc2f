// SPDX-License-Identifier: MIT
// Shortest round-trip number text from printf's correctly rounded digits.
#include "engine/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

template <typename T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
    else return std::strtod(text, nullptr);
}

template <typename T>
std::string Shortest(T number, int maxDigits) {
    if (std::isnan(number)) return "nan";
    if (std::isinf(number)) return number < 0 ? "-inf" : "inf";
    // The fewest significant digits whose correctly rounded value reads back as the number
    char buf[64];
    for (int digitsWanted = 1;; ++digitsWanted) {
        std::snprintf(buf, sizeof buf, "%.*e", digitsWanted - 1, static_cast<double>(number));
        if (digitsWanted >= maxDigits || ReadBack<T>(buf) == number) break;
    }
    const std::string text(buf);
    const std::size_t e = text.find('e');
    std::string sign, digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] == '-') sign = "-";
        else if (text[i] != '.') digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);

    // Exponent form: d.ddde+XX
    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += tail;

    // Plain form; a whole number past its digits is written out exactly, as to_chars does
    std::string plain = sign;
    if (exponent >= 0) {
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(number));
            plain = buf;
        } else {
            plain += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace

// A plain decimal number ("12", "0.5", "1e3", "-2"), read the same with every standard
// library (some have no floating-point from_chars); false if the word is anything else.
bool ReadDecimal(std::string_view word, double& value) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
        return i - from;
    };
    if (i < word.size() && word[i] == '-') ++i;
    std::size_t mantissa = digits();
    if (i < word.size() && word[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != word.size()) return false;
    // Only digits, a sign, a point and an exponent are left: the C locale's strtod reads them exactly.
    const std::string text(word);
    value = std::strtod(text.c_str(), nullptr);
    return true;
}

std::string ShortestText(float number) { return Shortest(number, 9); }

std::string ShortestText(double number) { return Shortest(number, 17); }

}  // namespace engine
