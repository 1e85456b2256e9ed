// SPDX-License-Identifier: MIT
// The least a Qt window of the game's size costs: the floor the game's own
// start-up (startup.sh) and its clicks (snappy.sh) are measured against.
#include <QApplication>

#include "press_floor.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PressFloor window("Vexle floor - Qt");
    window.show();
    return QApplication::exec();
}
