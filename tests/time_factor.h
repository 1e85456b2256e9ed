// SPDX-License-Identifier: MIT
// The limits of the tests' waits. A limit is how long a busy machine may take
// before a test gives up, never how long the game should take: the suite's time
// factor stretches every one of them. It is VEXLE_TEST_TIME_FACTOR, which CTest
// sets (higher in the sanitizer build, settable when configuring), times the
// machine's load average per core when that is above one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace vexle::testing {

inline int factorSet() {
    const char* text = std::getenv("VEXLE_TEST_TIME_FACTOR");
    try {
        return text == nullptr ? 1 : std::clamp(std::stoi(text), 1, 100);
    } catch (const std::exception&) {
        return 1;
    }
}

inline int machineBusyness() {
    double load = 0;
    std::ifstream("/proc/loadavg") >> load;
    const double cores = std::max(1U, std::thread::hardware_concurrency());
    return std::clamp(static_cast<int>(std::lround(load / cores)), 1, 20);
}

inline int timeFactor() {
    static const int factor = factorSet() * machineBusyness();
    return factor;
}

// A limit in milliseconds, stretched by the time factor; an int, as Qt's waits take.
inline int scaledMs(int milliseconds) { return milliseconds * timeFactor(); }

}  // namespace vexle::testing
