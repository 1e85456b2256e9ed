// The real clock and random generator.
#pragma once

#include <random>

#include "platform/services.h"

namespace vexle {

class SystemRandom : public RandomSource {
public:
    void seedFromClock() override;
    float draw() override;

private:
    std::mt19937 generator_;
};

class SystemClock : public Clock {
public:
    ClockTime now() override;
};

}  // namespace vexle
