#include "platform/look.h"

#include <QWidget>
#include <cmath>

#include "platform/qtservices.h"

namespace vexle {

void installFontSubstitutes() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
}

// Sized in pixels, so the text is the size it was drawn at whatever the
// screen claims its resolution to be.
QFont layoutFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(points * 96 / 72)));
    font.setBold(bold);
    return font;
}

QPixmap picture(const QString& name) { return QPixmap(":/pictures/" + name + ".xpm"); }

// The hot spot is the centre of the ring.
QCursor blackSight() { return QCursor(picture("sight_black"), 16, 16); }
QCursor redSight() { return QCursor(picture("sight_red"), 16, 16); }

void layOutWindow(QWidget& window, const QString& caption, QRect twips) {
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(pixels(twips.width()), pixels(twips.height()));
    window.move(pixels(twips.left()), pixels(twips.top()));
    setGround(window, qtColour(Colour::green));
}

}  // namespace vexle
