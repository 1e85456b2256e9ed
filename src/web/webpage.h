// SPDX-License-Identifier: MIT
// The game as a web page: the playfield with its services in the page, the
// top ten in the browser's store, and the entry points the page's script
// calls for the player's presses and the ticker.
#pragma once

#include "services/services.h"

namespace vexle {

// Starts the game on the page with the random source given and returns; the
// page's events drive it from then on. `stepped`: the ticker is left to a
// test, which steps it through vexle_step.
void runPage(RandomSource& random, bool stepped);

}  // namespace vexle
