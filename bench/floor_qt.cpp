// SPDX-License-Identifier: MIT
// The least a Qt window of the game's size costs: the floor the game's own
// start-up (startup.sh) and its clicks (snappy.sh) are measured against. A
// press repaints a 16 x 16 square at the pointer in the other of two colours.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

class PressFloor : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override {
        square_ = QRect(event->position().toPoint() - QPoint(8, 8), QSize(16, 16));
        dark_ = !dark_;
        update(square_);
    }

    void paintEvent(QPaintEvent*) override {
        if (square_.isValid()) {
            QPainter(this).fillRect(square_, dark_ ? QColor(0, 0, 0) : QColor(255, 255, 0));
        }
    }

private:
    QRect square_;
    bool dark_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PressFloor window;
    window.setWindowTitle("Vexle floor - Qt");
    window.setFixedSize(443, 394);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
