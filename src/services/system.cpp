// SPDX-License-Identifier: MIT
// The real clock and random generator, plain C++ over the C library.
#include "services/system.h"

#include <chrono>
#include <ctime>

namespace vexle {

void SystemRandom::seedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

// The top 24 bits make a float that is exactly uniform and never reaches 1.
float SystemRandom::draw() { return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f); }

ClockTime clockTimeAt(std::time_t seconds) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr || local.tm_year > 9999 - 1900) {
        return unreadableClock;
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

ClockTime SystemClock::now() { return clockTimeAt(std::time(nullptr)); }

}  // namespace vexle
