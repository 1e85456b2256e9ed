// The instructions window.
#pragma once

#include <QWidget>

namespace vexle {

class Vexle3 : public QWidget {
    Q_OBJECT
public:
    explicit Vexle3(QWidget* parent = nullptr);
};

}  // namespace vexle
