/*
 * Constructs the window by handing its parent to QWidget, nothing more.
 */
#include "windows/vexle3.h"

namespace vexle {

Vexle3::Vexle3(QWidget* parent) : QWidget(parent) {}

}  // namespace vexle
