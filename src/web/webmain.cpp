// SPDX-License-Identifier: MIT
// The game's program in the browser.
#include "services/system.h"
#include "web/webpage.h"

int main() {
    static vexle::SystemRandom random;
    vexle::runPage(random, false);
}
