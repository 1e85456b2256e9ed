// SPDX-License-Identifier: MIT
#include "platform/system.h"
#include "windows/program.h"

// Information options are answered before any game starts, and their result becomes the exit code.
int main(int argc, char** argv) {
    if (const auto answered = vexle::answerInformationOptions(argc, argv)) {
        return *answered;
    }
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random);
}
