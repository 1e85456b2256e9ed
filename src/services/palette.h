// SPDX-License-Identifier: MIT
// The colours the game names (Colour in services.h) as red, green and blue.
// The desktop paints its items with them and the page's script receives the
// same table when it is built.
#pragma once

#include <cstdint>

#include "services/services.h"

namespace vexle {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The button face is the system's own on the desktop; this grey stands in
// for it where there is no system palette to ask (the page).
inline constexpr Rgb plainButtonFace{0xef, 0xef, 0xef};

constexpr Rgb rgbOf(Colour colour) {
    switch (colour) {
        case Colour::green:
            return {0, 192, 0};
        case Colour::lightCyan:
            return {0, 255, 255};
        case Colour::lightRed:
            return {255, 0, 0};
        case Colour::lightMagenta:
            return {255, 0, 255};
        case Colour::yellow:
            return {255, 255, 0};
        case Colour::buttonFace:
            break;
    }
    return plainButtonFace;
}

inline constexpr Colour allColours[] = {Colour::green,        Colour::lightCyan, Colour::lightRed,
                                        Colour::lightMagenta, Colour::yellow,    Colour::buttonFace};

}  // namespace vexle
