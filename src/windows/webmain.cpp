// SPDX-License-Identifier: MIT
// The game's program in the browser.
#include "platform/system.h"
#include "windows/webpage.h"

int main() {
    static vexle::SystemRandom random;
    vexle::runPage(random, false);
}
