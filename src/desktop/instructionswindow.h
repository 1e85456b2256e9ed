// SPDX-License-Identifier: MIT
// The instructions window, `vexle3` by its old name: the rules, a legend of the figures and
// where to send thanks. It closes on a click or on Escape.
#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>

#include "services/windowlayout.h"

class QLabel;

namespace vexle {

// The printed text is set with blanks of this many pixels, wider than the
// font's own: the legend words of line 14 are spaced out with blanks, as they
// were in the bitmap font the window was laid out in, whose blanks were wider
// for its letters than those of its stand-in.
inline constexpr double printedBlankWidth = 4.4;
// Each line starts this far left of the window's edge; its leading blank keeps
// its first letter 2 pixels inside, and the last legend phrase ends 2 pixels
// short of the right edge at every scale.
inline constexpr double printedLeft = -2.2;

// How far a printed text reaches from where it starts, in the window's font.
double printedWidth(const QFont& font, const QString& text);

class InstructionsWindow : public QWidget {
    Q_OBJECT
public:
    explicit InstructionsWindow(QWidget* parent = nullptr);

    const QStringList& printedLines() const { return printed_; }
    int timesPrinted() const { return timesPrinted_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTitle();
    void addLegendPicture(const Placed& place);
    void printrules();
    int lineHeight() const;

    QStringList printed_;
    int timesPrinted_ = 0;
};

}  // namespace vexle
