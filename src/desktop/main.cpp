// SPDX-License-Identifier: MIT
// The desktop game's entry point: --help and --version, else the game with the real generator.
#include "services/system.h"
#include "desktop/program.h"

int main(int argc, char** argv) {
    if (const auto answered = vexle::answerInformationOptions(argc, argv)) {
        return *answered;
    }
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random);
}
