// SPDX-License-Identifier: MIT
// Any bytes at all as the name typed into the top-ten box: what is stored must
// be twenty printable Windows-1252 bytes that read back as the name, and the
// number helpers must cope with the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/numbers.h"
#include "scores/codepage.h"
#include "scores/scorefile.h"

using namespace vexle;

namespace {

// Feeds each input to three separate checks, and the first broken condition prints its reason and
// traps, so the fuzzer keeps that input. The name check and the read-back check send bytes through
// the code page conversions in both directions, while the number check chains textnum, roundeven
// and numtext. The UTF-8 decoder, the encoder and the table of printables here are a second
// reckoning to hold the converters against, so they must not be built on the converters
// themselves. The checks share no state and may run in any order.
[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "name check failed: %s\n", why);
    __builtin_trap();
}

void require(bool holds, const char* why) {
    if (!holds) {
        fail(why);
    }
}

// The five bytes to which Windows-1252 gives no character. They cannot survive a round trip, so
// the checks expect a '?' in their place.
bool unassigned(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    // The step is made at the foot of the loop, by the length of the sequence just read.
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        char32_t code = lead;
        // The lowest code point that needs a sequence of this length; anything below it is an
        // overlong form.
        char32_t smallest = 0;
        // C0 and C1 could start only overlong forms, so they fall through to the refusal below,
        // together with stray followers (80 to BF) and F5 upwards.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1Fu, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0Fu, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07u, smallest = 0x10000;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // Must come before the followers are read, or a sequence cut off at the end would be read
        // past the view.
        if (at + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto follower = static_cast<unsigned char>(text[at + i]);
            if ((follower & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each follower adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (follower & 0x3Fu);
        }
        // The lead byte alone does not settle this: E0 80 80 has a valid shape but gives 0, and F4
        // 90 80 80 gives 0x110000.
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        codes.push_back(code);
        at += length;
    }
    return codes;
}

std::string encodeUtf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The printable characters Windows-1252 has beyond Latin-1, as its own table lists them.
constexpr std::array<char32_t, 27> highPrintables = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178,
};

// 0x7F to 0x9F are left out because they are control characters in Unicode; the bytes 80 to 9F
// stand for the 27 characters of the table and the five unassigned places.
bool storable(char32_t code) {
    return (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF) ||
           std::find(highPrintables.begin(), highPrintables.end(), code) != highPrintables.end();
}

void checkStoredName(std::string_view name) {
    const std::string who = makeWhoText(name);
    require(who.size() == whoTextWidth, "stored name is not 20 bytes");
    for (const char c : who) {
        require(!control(static_cast<unsigned char>(c)), "stored name holds a control byte");
    }
    // Looks at the whole converted name, since a bad byte beyond the twentieth would not show in
    // the stored field.
    for (const char c : toWindows1252(name)) {
        require(!unassigned(static_cast<unsigned char>(c)), "an unassigned byte was produced");
    }

    const std::string shown = fromWindows1252(who);
    require(decodeUtf8(shown).has_value(), "stored name reads back as broken UTF-8");
    const std::string again = toWindows1252(shown);
    // Equal lengths are what make the byte by byte comparison below valid.
    require(again.size() == who.size(), "stored name changes length on the way back");
    for (std::size_t i = 0; i < who.size(); ++i) {
        const bool lost = unassigned(static_cast<unsigned char>(who[i]));
        require(again[i] == (lost ? '?' : who[i]), "stored name changes on the way back");
    }

    const auto codes = decodeUtf8(name);
    // Only a valid name made wholly of storable characters has an exact expected result. An empty
    // name passes this test too and must read back as twenty blanks.
    if (codes && std::all_of(codes->begin(), codes->end(), storable)) {
        std::string expected;
        // Counts characters, not UTF-8 bytes: a euro sign fills one place of the twenty, and a
        // name of 25 characters is expected to keep its first 20.
        for (std::size_t i = 0; i < whoTextWidth; ++i) {
            expected += i < codes->size() ? encodeUtf8((*codes)[i]) : " ";
        }
        require(shown == expected, "a storable name does not read back as typed");
    }
}

// The same bytes as a name read from someone's score file.
void checkReadBack(std::string_view stored) {
    const std::string shown = fromWindows1252(stored);
    require(decodeUtf8(shown).has_value(), "a stored byte reads back as broken UTF-8");
    const std::string again = toWindows1252(shown);
    require(again.size() == stored.size(), "stored bytes change length on the way back");
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto byte = static_cast<unsigned char>(stored[i]);
        if (control(byte)) {
            // Shown as a blank or a '?', never as the control itself.
            require(again[i] == ' ' || again[i] == '?', "a control byte survives the way back");
        } else {
            // For example, 0xE9 must come back as itself and 0x81 as '?'.
            require(again[i] == (unassigned(byte) ? '?' : stored[i]),
                    "a stored byte changes on the way back");
        }
    }
}

void checkNumbers(std::string_view text) {
    const double value = textnum(text);
    require(std::isfinite(value), "textnum gave no finite number");
    // Keeps the value within a 32-bit long and below the 1e15 at which numtext stops printing
    // whole numbers in full.
    const double clamped = std::clamp(value, -1e9, 1e9);
    const long whole = vexle::roundeven(clamped);
    const double off = static_cast<double>(whole) - clamped;
    require(std::fabs(off) <= 0.5, "roundeven is more than a half off");
    // An exact half may only land on an even number: 12.5 to 12 passes, 12.5 to 13 does not.
    require(std::fabs(off) < 0.5 || whole % 2 == 0, "roundeven took a half to odd");
    const std::string shown = numtext(static_cast<double>(whole));
    require(shown[0] == (whole < 0 ? '-' : ' '), "numtext lead is neither blank nor minus");
    require(textnum(shown) == static_cast<double>(whole), "numtext does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its size, so zero bytes inside the input reach the checks as well.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkStoredName(bytes);
    checkReadBack(bytes);
    checkNumbers(bytes);
    return 0;
}
