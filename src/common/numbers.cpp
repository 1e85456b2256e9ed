// SPDX-License-Identifier: MIT
// The number helpers: number to text with its leading blank, text to number, halves to even.
#include "common/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vexle {

// Writes numbers as text with a blank or minus in front, reads them back leniently, and rounds
// halves to the even neighbour. Reading drops blanks first, so the lead that numtext writes does
// no harm. Whole numbers below 1e15 in size keep all their digits; others keep seven significant
// ones. No state is kept between calls.
std::string numtext(double x) {
    char digits[32];
    if (std::trunc(x) == x && std::fabs(x) < 1e15) {
        std::snprintf(digits, sizeof digits, "%.0f", std::fabs(x));
    } else {
        std::snprintf(digits, sizeof digits, "%.7g", std::fabs(x));
    }
    return (x < 0 ? "-" : " ") + std::string(digits);
}

double textnum(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            compact += c;
        }
    }
    std::size_t at = 0;
    double sign = 1;
    if (at < compact.size() && (compact[at] == '-' || compact[at] == '+')) {
        sign = compact[at] == '-' ? -1 : 1;
        ++at;
    }
    // A run of hundreds of digits stops at the largest number there is,
    // rather than running off to infinity.
    constexpr double largest = std::numeric_limits<double>::max();
    double value = 0;
    for (; at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at])); ++at) {
        // Once the largest number is reached, further digits leave it there.
        value = value < largest / 10 ? value * 10 + (compact[at] - '0') : largest;
    }
    if (at < compact.size() && compact[at] == '.') {
        double scale = 0.1;
        for (++at; at < compact.size() && std::isdigit(static_cast<unsigned char>(compact[at]));
             ++at) {
            // "2.75" adds 7 * 0.1 and then 5 * 0.01 to 2.
            value += (compact[at] - '0') * scale;
            scale /= 10;
        }
    }
    return sign * value;
}

long roundeven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) {
        return static_cast<long>(below);
    }
    // Works below zero too: -2.5 has floor -3, which is odd, so it gives -2.
    if (fraction > 0.5 || std::fmod(below, 2) != 0) {
        return static_cast<long>(below) + 1;
    }
    return static_cast<long>(below);
}

}  // namespace vexle
