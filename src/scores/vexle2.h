// The top-ten window: the stored table as a grid of labels.
#pragma once

#include <QWidget>

#include "scores/scorefile.h"

namespace vexle {

class Vexle2 : public QWidget {
    Q_OBJECT
public:
    explicit Vexle2(const ScoreFile& scores, QWidget* parent = nullptr);
};

}  // namespace vexle
