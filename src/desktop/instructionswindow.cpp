// SPDX-License-Identifier: MIT
// The instructions window: its text, the legend of the figures, and closing on a click or Escape.
#include "desktop/instructionswindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <cmath>

#include "desktop/look.h"

namespace vexle {
namespace {

using namespace instructionsLayout;

// Printed from the top, one a line; the words of line 14 stand over the legend pictures.
constexpr std::array<const char*, 27> rules = {
    "",
    "",
    "",
    "",
    " Villians are popping up and running about.  Shoot them with your mouse. ",
    " ",
    " To start, click the play button.  Figures will begin appearing on the ",
    " playing field.  You score 1 point for each running villian.  You score",
    " 5 points for each still one, and 10 points for a leader.  If a leader",
    " isn't shot quickly enough, he will shoot you.  You are only allowed 25",
    " misses.  If you shoot a policeman or lady with baby, you lose all your",
    " points.",
    "",
    "      1 point             5 points          10 points / shoots you     ** Don't Shoot **",
    "",
    "",
    "",
    "",
    " If you enjoy this program and would like to show your appreciation, send",
    " a $1 bill (or the smallest note in your currency) to:",
    "",
    " Bramblewick Games",
    " 1187 Larkspur Lane",
    " Suite 4B",
    " Wrenhollow, WI 53999",
    " USA",
    " E-mail: vexle@bramblewick.example",
};

bool isLeftClick(const QMouseEvent* event) { return event->button() == Qt::LeftButton; }

// Draws the words of a line one by one, each blank advancing the same fixed width.
void printLine(QPainter& painter, qreal baseline, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    qreal left = printedLeft;
    for (const QString& word : text.split(' ')) {
        if (!word.isEmpty()) {
            painter.drawText(QPointF(left, baseline), word);
        }
        left += metrics.horizontalAdvance(word) + printedBlankWidth;
    }
}

}  // namespace

double printedWidth(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const QString& word : text.split(' ')) {
        width += metrics.horizontalAdvance(word) + printedBlankWidth;
    }
    return width - printedBlankWidth;
}

InstructionsWindow::InstructionsWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("vexle3");
    setAttribute(Qt::WA_DeleteOnClose);
    layOutWindow(*this, "Vexle Instructions", {client.left, client.top, client.width, client.height});
    // The text was laid out in an 8.25-point bitmap font whose bold letters are
    // wider than its stand-in's at the same size. A point more, letters set a
    // little closer and wider blanks put the middle of each legend phrase
    // within 9 pixels of its pictures' and keep every line 2 pixels inside the
    // window. "** Don't Shoot **" is too wide to come closer: centred on its
    // pictures it would reach past the window's edge.
    QFont printed = layoutFont("MS Sans Serif", 9, true);
    printed.setLetterSpacing(QFont::AbsoluteSpacing, -0.39);
    setFont(printed);
    setWindowIcon(picture("sight_red"));
    buildTitle();
    for (const Placed& place : legend) {
        addLegendPicture(place);
    }
}

// The title and the maker's logo let clicks through to the window, which closes.
void InstructionsWindow::buildTitle() {
    auto* title = new QLabel("Vexle Instructions", this);
    title->setObjectName(Label1.name);
    placeAt(*title, Label1.box);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setFont(layoutFont("MS Sans Serif", 24, true));
    setGround(*title, qtColour(Colour::green));

    auto* logo = new QLabel(this);
    logo->setObjectName(Drelvo.name);
    placeAt(*logo, Drelvo.box);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(picture(Drelvo.picture));
    logo->setFocusPolicy(Qt::StrongFocus);
    setGround(*logo, QApplication::palette().color(QPalette::Base));
}

// A legend picture keeps its clicks: a click on one does not close the window.
void InstructionsWindow::addLegendPicture(const Placed& place) {
    auto* box = new QLabel(this);
    box->setObjectName(place.name);
    placeAt(*box, place.box);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture(place.picture));
    box->setAttribute(Qt::WA_NoMousePropagation);
}

bool InstructionsWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        printrules();
    }
    return QWidget::event(event);
}

void InstructionsWindow::printrules() {
    printed_.clear();
    for (const char* line : rules) {
        printed_.append(QString::fromUtf8(line));
    }
    ++timesPrinted_;
    update();
}

// The text cell of the font the window was laid out in; the legend line
// depends on it to sit just above its pictures.
int InstructionsWindow::lineHeight() const { return 13; }

void InstructionsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(pixels(corner.box.left), pixels(corner.box.top), picture(corner.picture));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = static_cast<int>(std::ceil(QFontMetricsF(font()).ascent()));
    const int pitch = lineHeight();
    for (int row = 0; row < printed_.size(); ++row) {
        printLine(painter, row * pitch + ascent, printed_[row]);
    }
}

void InstructionsWindow::mousePressEvent(QMouseEvent* event) {
    if (isLeftClick(event)) {
        close();
    }
}

void InstructionsWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// Escape reaches here from the logo too, which ignores keys.
void InstructionsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace vexle
