// SPDX-License-Identifier: MIT
// Fonts, pictures and pointers shared by the game's windows.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

#include "services/services.h"
#include "services/twips.h"
#include "services/windowlayout.h"

class QWidget;

namespace vexle {

// The windows were laid out for "MS Sans Serif" and "Times New Roman" at 96
// dots per inch; Linux stands in their metric twins, Liberation Sans and
// Liberation Serif, so every caption fits its box as drawn.
void installFontSubstitutes();
QFont layoutFont(const QString& family, double points, bool bold);

// Whole screen scales only (1.5 draws at 2, 1.25 at 1): the pictures are
// pixel art, and only a whole number of screen pixels per picture pixel keeps
// every pixel a solid block and every click on the pixel it is seen on.
// Before the application is made.
void useWholeScreenScales();

// A picture of the game by name, e.g. "bad0" or "sight_red", drawn at the
// screen's scale with each of its pixels a solid block. Its size in the
// window is deviceIndependentSize(); size() counts screen pixels.
QPixmap picture(const QString& name);

// Runs the job once the window's first frame has gone out to the display, or
// at the first press or key anywhere if that comes sooner, before it is
// handled: for work the first frame does not need.
void afterFirstFrame(QWidget& window, std::function<void()> job);

QCursor blackSight();
QCursor redSight();

// The game's colours, texts and places in Qt's terms: a colour by name, a
// UTF-8 text, a widget at a place given in twips, and a widget's ground
// (left alone when it has that colour already: setting it would repaint).
QColor qtColour(Colour colour);
QString qtText(const std::string& utf8);
void placeAt(QWidget& widget, const TwipsBox& box);
void setGround(QWidget& widget, const QColor& colour);

// A window of the game: its caption, its place on screen and client size in
// twips, a fixed frame without minimise and maximise, the field's green.
void layOutWindow(QWidget& window, const QString& caption, QRect twips);

}  // namespace vexle
