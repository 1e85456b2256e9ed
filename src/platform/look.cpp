#include "platform/look.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmapCache>
#include <QWidget>
#include <algorithm>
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

void useWholeScreenScales() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

namespace {

// The highest scale of the screens, whole. On a screen of a lower scale the
// picture is drawn down by plain sampling, which keeps its colours.
int pictureScale() { return std::max(1, static_cast<int>(std::ceil(qApp->devicePixelRatio()))); }

// Pixel (16, 16) of a sight picture.
constexpr int ringCentre = 16;

QCursor sight(const QString& name) {
    const QPixmap pixmap = picture(name);
    // Qt hands a scaled cursor's hot spot to X11 in screen pixels and to
    // Wayland in the picture's own. Either way it is the top left screen pixel
    // of the centre's block: Qt takes a pointer between two window pixels as
    // the nearer one, so a click lands on the window pixel under the centre.
    const int scale =
        QGuiApplication::platformName() == "xcb" ? qRound(pixmap.devicePixelRatio()) : 1;
    return QCursor(pixmap, ringCentre * scale, ringCentre * scale);
}

}  // namespace

QPixmap picture(const QString& name) {
    const int scale = pictureScale();
    const QString key = QString("vexle/%1@%2").arg(name).arg(scale);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    const QImage drawn(":/pictures/" + name + ".xpm");
    pixmap = QPixmap::fromImage(
        drawn.scaled(drawn.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(scale);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QCursor blackSight() { return sight("sight_black"); }
QCursor redSight() { return sight("sight_red"); }

void layOutWindow(QWidget& window, const QString& caption, QRect twips) {
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(pixels(twips.width()), pixels(twips.height()));
    window.move(pixels(twips.left()), pixels(twips.top()));
    setGround(window, qtColour(Colour::green));
}

}  // namespace vexle
