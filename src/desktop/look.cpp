// SPDX-License-Identifier: MIT
// Fonts, pictures, pointers and whole screen scales for the desktop's windows.
#include "desktop/look.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

#include "services/palette.h"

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

// Qt's own title bar on Wayland has a maximise button even on a window of
// fixed size, and a desktop that maximises the window ends the game when it
// keeps its size. So the window takes the size it is given for as long as the
// desktop holds it maximised, asks to be back to normal once it has drawn
// itself at that size (the desktop ignores the request before), and keeps its
// own size again once the desktop has let it go.
class MaximiseRefusal : public QObject {
public:
    explicit MaximiseRefusal(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show && handle_ == nullptr) {
            follow(window_.windowHandle());
        } else if (watched == &window_ && event->type() == QEvent::Paint && drawnWhole_) {
            drawnWhole_ = false;
            // After this paint has gone out to the desktop.
            QTimer::singleShot(0, this, [this] { handle_->setWindowStates(Qt::WindowNoState); });
        } else if (watched == handle_ && event->type() == QEvent::WindowStateChange) {
            desktopStateChanged();
        }
        return false;
    }

private:
    void follow(QWindow* handle) {
        handle_ = handle;
        handle_->installEventFilter(this);
        // The title bar asks for the state itself; the desktop answers later.
        connect(handle_, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (isWhole(state)) {
                window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
    }

    void desktopStateChanged() {
        if (isWhole(handle_->windowState())) {
            window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            drawnWhole_ = true;
            window_.update();
        } else if (handle_->windowState() == Qt::WindowNoState) {
            window_.setMaximumSize(window_.minimumSize());
        }
    }

    static bool isWhole(Qt::WindowState state) {
        return state == Qt::WindowMaximized || state == Qt::WindowFullScreen;
    }

    QWidget& window_;
    QWindow* handle_ = nullptr;
    bool drawnWhole_ = false;
};

// The game's windows open at the places they have always had where those lie
// on the screen; elsewhere (a small screen at a high scale) a window moves
// just enough to lie within the screen's available area, frame and all, on
// the screen of the main window. One larger than the area keeps its title bar
// on the screen.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Show:
                painted_ = false;
                // While the desktop frames the window, it passes through places
                // it never keeps (openbox's frame starts at the screen's corner):
                // it is looked at again once it is drawn.
                settling_ = false;
                nearTheEdge_ = keepOnScreen();
                break;
            case QEvent::Paint:
                if (!painted_) {
                    painted_ = true;
                    afterFirstPaint();
                }
                break;
            // The desktop moves or activates a window once it has framed it.
            case QEvent::Move:
            case QEvent::WindowActivate:
                if (settling_) {
                    keepOnScreen();
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    // The desktop frames the window in its own time: the place is looked at
    // again once it is drawn and, where the frame may reach past the edge,
    // whenever the desktop moves or activates it within the second after.
    // Then the player may put it wherever they like. A window well inside is
    // left alone, and the game stays idle between games.
    void afterFirstPaint() {
        QTimer::singleShot(0, this, [this] {
            keepOnScreen();
            settling_ = nearTheEdge_;
        });
        if (nearTheEdge_) {
            QTimer::singleShot(200, this, [this] { keepOnScreen(); });
            QTimer::singleShot(1000, this, [this] {
                keepOnScreen();
                settling_ = false;
            });
        }
    }

    QScreen* screen() const {
        const QWidget* main = window_.parentWidget() ? window_.parentWidget()->window() : nullptr;
        QScreen* found = main ? main->screen() : QGuiApplication::screenAt(window_.pos());
        return found ? found : QGuiApplication::primaryScreen();
    }

    // Whether the window was moved, or came within a frame's reach of the
    // area's far edges.
    bool keepOnScreen() {
        const QScreen* where = screen();
        if (where == nullptr) {
            return false;
        }
        // At a high scale the desktop's frame is counted in screen pixels and
        // Qt rounds it to window pixels: a pixel's slack keeps it all inside.
        const int slack = where->devicePixelRatio() > 1 ? 1 : 0;
        const QRect area = where->availableGeometry();
        const QRect frame = frameGeometry();
        const int left = fit(frame.left(), frame.width() + slack, area.left(), area.right());
        const int top = fit(frame.top(), frame.height() + slack, area.top(), area.bottom());
        const bool moved = left != frame.left() || top != frame.top();
        if (moved) {
            // By the distance, not to the place: move() counts the frame Qt last
            // knew of, which may be none.
            window_.move(window_.pos() + QPoint(left - frame.left(), top - frame.top()));
        }
        // A frame grows right and down from the place it is given.
        constexpr int frameReach = 64;
        return moved || left + frame.width() + frameReach > area.right() ||
               top + frame.height() + frameReach > area.bottom();
    }

    // The frame as the desktop has it now. QWidget::frameGeometry() is the one
    // Qt saw at the window's last move, which may be from before the desktop
    // framed it: under openbox that left a tall window's title bar above the
    // screen. Before the desktop has framed the window, its frame is taken to
    // be the main window's, which the same desktop drew.
    QRect frameGeometry() const {
        QMargins margins = frameMargins(window_);
        const QWidget* main = window_.parentWidget() ? window_.parentWidget()->window() : nullptr;
        if (margins.isNull() && main != nullptr) {
            margins = frameMargins(*main);
        }
        return window_.geometry().marginsAdded(margins);
    }

    static QMargins frameMargins(const QWidget& window) {
        const QWindow* handle = window.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    }

    // The start that keeps a span within [first, last], moved as little as
    // may be; a span longer than that starts at first.
    static int fit(int start, int length, int first, int last) {
        return std::max(first, std::min(start, last + 1 - length));
    }

    QWidget& window_;
    bool painted_ = false;
    bool settling_ = false;
    bool nearTheEdge_ = false;
};

// Runs a job once the window's first frame has gone out to the display, or
// at the first press or key, if that comes sooner, before it is handled.
class FirstFrameJob : public QObject {
public:
    FirstFrameJob(QWidget& window, std::function<void()> job)
        : QObject(&window), window_(window), job_(std::move(job)) {
        window.installEventFilter(this);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress ||
            type == QEvent::ShortcutOverride) {
            run();
        } else if (watched == &window_ && type == QEvent::Paint && job_) {
            // After this paint is flushed.
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run() {
        if (!job_) {
            return;
        }
        qApp->removeEventFilter(this);
        window_.removeEventFilter(this);
        std::exchange(job_, nullptr)();
    }

    QWidget& window_;
    std::function<void()> job_;
};

}  // namespace

QPixmap picture(const QString& name) {
    const int scale = pictureScale();
    const QString key = QString("vexle/%1@%2").arg(name).arg(scale);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) {
        return pixmap;
    }
    // Every picture is XPM, which Qt reads itself: without guessing, no image
    // plugin is loaded to be asked whether it reads the file.
    QImageReader reader(":/pictures/" + name + ".xpm", "xpm");
    reader.setAutoDetectImageFormat(false);
    const QImage drawn = reader.read();
    pixmap = QPixmap::fromImage(
        drawn.scaled(drawn.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(scale);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void afterFirstFrame(QWidget& window, std::function<void()> job) {
    new FirstFrameJob(window, std::move(job));  // owned by the window
}

QCursor blackSight() { return sight("sight_black"); }
QCursor redSight() { return sight("sight_red"); }

void layOutWindow(QWidget& window, const QString& caption, QRect twips) {
    window.setWindowTitle(caption);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFixedSize(pixels(twips.width()), pixels(twips.height()));
    window.move(pixels(twips.left()), pixels(twips.top()));
    new MaximiseRefusal(window);  // owned by the window
    new ScreenKeeper(window);     // owned by the window
    setGround(window, qtColour(Colour::green));
}

QColor qtColour(Colour colour) {
    if (colour == Colour::buttonFace) {
        return QApplication::palette().color(QPalette::Button);
    }
    const Rgb rgb = rgbOf(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

void placeAt(QWidget& widget, const TwipsBox& box) {
    widget.setGeometry(pixels(box.left), pixels(box.top), pixels(box.width), pixels(box.height));
}

QString qtText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void setGround(QWidget& widget, const QColor& colour) {
    if (widget.autoFillBackground() && widget.palette().color(QPalette::Window) == colour) {
        return;
    }
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace vexle
