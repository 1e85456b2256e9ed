#include "platform/system.h"
#include "windows/program.h"

int main(int argc, char** argv) {
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random);
}
