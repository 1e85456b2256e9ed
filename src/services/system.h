// SPDX-License-Identifier: MIT
// The real clock and random generator.
#pragma once

#include <cstdint>
#include <ctime>
#include <random>

#include "services/services.h"

namespace vexle {

class SystemRandom : public RandomSource {
public:
    void seedFromClock() override;
    float draw() override;

protected:
    void seed(std::uint32_t value) { generator_.seed(value); }

private:
    std::mt19937 generator_;
};

// The local date and time of a system time; `unreadableClock` when the C
// library cannot convert it or its year has more than four digits.
ClockTime clockTimeAt(std::time_t seconds);

class SystemClock : public Clock {
public:
    ClockTime now() override;
};

}  // namespace vexle
