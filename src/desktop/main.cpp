// SPDX-License-Identifier: MIT
#include "services/system.h"
#include "desktop/program.h"

int main(int argc, char** argv) {
    if (const auto answered = vexle::answerInformationOptions(argc, argv)) {
        return *answered;
    }
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random);
}
