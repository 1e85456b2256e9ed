// SPDX-License-Identifier: MIT
// The game's number helpers, shared by the rules and the score file: number to
// text and back, rounding halves to even, and the range a score can take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexle {

// A score is a 16-bit signed number.
inline constexpr std::int16_t highestScore = 32767;
inline constexpr std::int16_t lowestScore = -32768;

// ' 25' for 25, '-1' for -1: a leading blank for values of 0 and more.
std::string numtext(double x);

// The number at the start of a text, blanks anywhere skipped; 0 when there is none.
double textnum(std::string_view text);

// Nearest whole number, halves to even: 12.5 gives 12, 13.5 gives 14.
long roundeven(double x);

}  // namespace vexle
