// The limits of the tests' waits. A limit is how long a busy machine may take
// before a test gives up, never how long the game should take: the suite's time
// factor (VEXLE_TEST_TIME_FACTOR, which CTest sets: higher in the sanitizer
// build, and settable when configuring) stretches every one of them.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vexle::testing {

inline int timeFactor() {
    const char* text = std::getenv("VEXLE_TEST_TIME_FACTOR");
    if (text == nullptr) {
        return 1;
    }
    try {
        return std::clamp(std::stoi(text), 1, 100);
    } catch (const std::exception&) {
        return 1;
    }
}

// A limit in milliseconds, stretched by the time factor; an int, as Qt's waits take.
inline int scaledMs(int milliseconds) { return milliseconds * timeFactor(); }

}  // namespace vexle::testing
