// SPDX-License-Identifier: MIT
// The floors' window: the game's size and green, and a press repaints a
// 16 x 16 square at the pointer in the other of two colours.
#pragma once

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

class PressFloor : public QWidget {
public:
    explicit PressFloor(const char* title) {
        setWindowTitle(title);
        setFixedSize(443, 394);
        QPalette green = palette();
        green.setColor(QPalette::Window, QColor(0, 192, 0));
        setPalette(green);
        setAutoFillBackground(true);
    }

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
