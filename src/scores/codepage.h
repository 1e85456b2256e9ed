// SPDX-License-Identifier: MIT
// Names are stored one byte a character in Windows-1252, the code page of the
// score files this game has always written.
#pragma once

#include <string>
#include <string_view>

#include "common/utf8.h"

namespace vexle {

// UTF-8 in, Windows-1252 out: a character the code page lacks (or broken
// UTF-8) becomes '?', a control character becomes a blank.
std::string toWindows1252(std::string_view utf8);

// Whether a name can hold the character as it is: a printable character the
// code page has.
bool storableInWindows1252(char32_t code);

// Whether a stored text can hold the byte: one for a printable character the
// code page has.
bool storableByte(char byte);

// Windows-1252 in, UTF-8 out; the five bytes the code page leaves unassigned,
// and NUL, read as '?'.
std::string fromWindows1252(std::string_view bytes);

}  // namespace vexle
