// The game's number helpers: number to text and back, and rounding halves to even.
#pragma once

#include <string>
#include <string_view>

namespace vexle {

// ' 25' for 25, '-1' for -1: a leading blank for values of 0 and more.
std::string numtext(double x);

// The number at the start of a text, blanks anywhere skipped; 0 when there is none.
double textnum(std::string_view text);

// Nearest whole number, halves to even: 12.5 gives 12, 13.5 gives 14.
long roundeven(double x);

}  // namespace vexle
