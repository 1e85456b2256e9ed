/*
 * Passes the parent on to QWidget.
 */
#include "scores/vexle2.h"

namespace vexle {

// Without a parent, it is a top-level window.
Vexle2::Vexle2(const ScoreFile& scores, QWidget* parent) : QWidget(parent) { (void)scores; }

}  // namespace vexle
