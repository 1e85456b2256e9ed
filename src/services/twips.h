// SPDX-License-Identifier: MIT
// The game's unit of place and size: a twip, a twentieth of a printer's
// point. At 96 dots per inch 15 twips make one pixel; both editions turn
// twips into their panel's pixels by this one rule.
#pragma once

#include <cmath>

namespace vexle {

inline constexpr int twipsPerPixel = 15;

// Rounded to the nearest pixel (no place in whole twips falls on a half).
inline int pixels(int twips) {
    return static_cast<int>(std::floor(static_cast<double>(twips) / twipsPerPixel + 0.5));
}

}  // namespace vexle
