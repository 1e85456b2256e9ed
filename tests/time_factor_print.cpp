// SPDX-License-Identifier: MIT
// Prints the time factor the C++ tests stretch their waits by.
#include <cstdio>

#include "time_factor.h"

int main() {
    std::printf("%d\n", vexle::testing::timeFactor());
    return 0;
}
