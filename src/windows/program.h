// The game's program: the application dressed as the game was drawn for, the
// main window on screen, and the event loop until the player quits.
#pragma once

#include <functional>

#include "platform/services.h"

namespace vexle {

class Vexle1;

// Plays with the random source given; `beforeShow` may fit the main window
// for a test harness before it shows. Returns the program's exit code.
int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(Vexle1&)>& beforeShow = {});

}  // namespace vexle
