// SPDX-License-Identifier: MIT
// The game's program: the application dressed as the game was drawn for, the
// main window on screen, and the event loop until the player quits.
#pragma once

#include <functional>
#include <optional>

#include "services/services.h"

namespace vexle {

class MainWindow;

// Answers --help (-h) and --version, which need no display; nothing when the
// command line asks to play. Returns the program's exit code.
std::optional<int> answerInformationOptions(int argc, char** argv);

// Plays with the random source given; `beforeShow` may fit the main window
// for a test harness before it shows. Any argument left once Qt has taken its
// own is refused with the usage. Returns the program's exit code.
int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(MainWindow&)>& beforeShow = {});

}  // namespace vexle
