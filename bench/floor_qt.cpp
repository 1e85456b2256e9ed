// SPDX-License-Identifier: MIT
// The least a Qt window of the game's size costs to put on screen: the floor
// the game's own start-up is measured against (see startup.sh).
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Vexle floor - Qt");
    window.setFixedSize(443, 394);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
