// vexle2, the top-ten window: the stored table as a grid of labels, read once
// when the window opens. Any left click closes it for good.
#pragma once

#include <QWidget>

#include "scores/scorefile.h"

namespace vexle {

class Vexle2 : public QWidget {
    Q_OBJECT
public:
    explicit Vexle2(const ScoreFile& scores, QWidget* parent = nullptr);

protected:
    // The labels and pictures ignore presses, so a click on them lands here too.
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vexle
