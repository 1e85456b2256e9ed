// SPDX-License-Identifier: MIT
// UTF-8 out, for the texts the game hands to the screen and the score file.
#pragma once

#include <string>

namespace vexle {

// Appends the code point (up to U+FFFF) to UTF-8 text.
inline void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace vexle
