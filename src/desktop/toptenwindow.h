// SPDX-License-Identifier: MIT
// The top-ten window, `vexle2` by its old name: the stored table as a grid of labels, read once
// when the window opens. Any left click closes it for good.
#pragma once

#include <QWidget>

#include "scores/scorefile.h"

namespace vexle {

class TopTenWindow : public QWidget {
    Q_OBJECT
public:
    explicit TopTenWindow(const ScoreFile& scores, QWidget* parent = nullptr);

protected:
    // The labels and pictures ignore presses, so a click on them lands here too.
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vexle
