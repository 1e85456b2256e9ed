#include "platform/system.h"

#include <chrono>
#include <ctime>

namespace vexle {

void SystemRandom::seedFromClock() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

// The top 24 bits make a float that is exactly uniform and never reaches 1.
float SystemRandom::draw() { return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f); }

ClockTime SystemClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace vexle
