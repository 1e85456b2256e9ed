// SPDX-License-Identifier: MIT
// The game's own random generator with the seed a test gives in place of the
// clock's, so a seeded game plays alike on the desktop and in the page.
#pragma once

#include <cstdint>

#include "services/system.h"

namespace vexle {

class SeededRandom : public SystemRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : seed_(seed) {}
    void seedFromClock() override { seed(seed_); }

private:
    std::uint32_t seed_;
};

}  // namespace vexle
