// Fonts, pictures and pointers shared by the game's windows.
#pragma once

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace vexle {

// The windows were laid out for "MS Sans Serif" and "Times New Roman" at 96
// dots per inch; Linux stands in their metric twins, Liberation Sans and
// Liberation Serif, so every caption fits its box as drawn.
void installFontSubstitutes();
QFont layoutFont(const QString& family, double points, bool bold);

// A picture of the game by name, e.g. "bad0" or "sight_red".
QPixmap picture(const QString& name);

QCursor blackSight();
QCursor redSight();

// A window of the game: its caption, its place on screen and client size in
// twips, a fixed frame without minimise and maximise, the field's green.
void layOutWindow(QWidget& window, const QString& caption, QRect twips);

}  // namespace vexle
