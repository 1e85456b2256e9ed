// SPDX-License-Identifier: MIT
// Names between UTF-8 and Windows-1252, and which characters the score file can store.
#include "scores/codepage.h"

#include <array>
#include <cstdint>

namespace vexle {
namespace {

// 0x80..0x9F, where Windows-1252 differs from Latin-1; 0 marks an unassigned byte.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Returns 0 for an unassigned byte as well as for NUL, and callers test for it. 0x80 gives U+20AC;
// 0xE9 lies outside the table and stands for itself.
char32_t decodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return highControls[byte - 0x80];
    }
    return byte;
}

// Controls are turned into blanks first, the code points equal to their byte come next, and the
// table is searched last: U+20AC is found at index 0 and becomes 0x80.
char encodeCodePoint(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
        return ' ';
    }
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == code && code != 0) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Reads one UTF-8 sequence at `at`, moving past it; returns U+FFFD for a broken one.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    // Needs `at` inside the text. At least this byte is consumed, so a caller's loop ends even on
    // broken input.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int followers = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        followers = 1, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        followers = 2, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        followers = 3, code = lead & 0x07, smallest = 0x10000;
    } else {
        return 0xFFFD;
    }
    for (int i = 0; i < followers; ++i) {
        // The unexpected byte is not consumed and starts the next sequence: E2 41 gives U+FFFD,
        // then A.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each follower adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A value below smallest was spelt with too many bytes, as C0 80 for 0.
    return (code < smallest || code > 0x10FFFF || surrogate) ? 0xFFFD : code;
}

}  // namespace

// Gives one byte per code point, so an accent sent as a separate combining mark becomes its own
// '?'.
std::string toWindows1252(std::string_view utf8) {
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();) {
        bytes += encodeCodePoint(nextCodePoint(utf8, at));
    }
    return bytes;
}

bool storableInWindows1252(char32_t code) {
    // Tested apart, because encodeCodePoint turns controls into a blank and not into the '?'
    // looked for below.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
        return false;
    }
    // A real question mark must be let through by name, as '?' is also the answer for a missing
    // character.
    return code == U'?' || encodeCodePoint(code) != '?';
}

bool storableByte(char byte) {
    const char32_t code = decodeByte(static_cast<unsigned char>(byte));
    return code != 0 && storableInWindows1252(code);
}

std::string fromWindows1252(std::string_view bytes) {
    std::string utf8;
    for (char byte : bytes) {
        const char32_t code = decodeByte(static_cast<unsigned char>(byte));
        // One byte can grow to three here, so byte widths of stored fields don't hold for the
        // result.
        appendUtf8(utf8, code == 0 ? U'?' : code);
    }
    return utf8;
}

}  // namespace vexle
