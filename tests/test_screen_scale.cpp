// SPDX-License-Identifier: MIT
// The game on a real X screen at the scale its desktop asks for (Xft.dpi, set
// by screen_scale.sh): the window's size in screen pixels, every picture as
// solid blocks of its own colours, the sight's image and hot spot as the X
// server holds them, and real clicks at the edge pixels of a figure.

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "desktop/look.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"
#include "try_wait.h"
#include "window_world.h"
#include "desktop/instructionswindow.h"
#include "desktop/mainwindow.h"
#include "desktop/toptenwindow.h"

// Xlib last: its macros clash with Qt's names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xfixes.h>
// clang-format on

using namespace vexle;
using vexle::testing::WindowWorld;

namespace {

const QColor fieldGreen(0, 192, 0);
// How long the X server may take to show a window or a cursor.
const int waitMs = vexle::testing::scaledMs(5000);

struct Shown {
    QString pictureName;
    QString boxName;
    QRect place;  // in its window's pixels
    QColor ground;
};

Shown shownIn(const QLabel* box, const QString& pictureName, const QColor& ground) {
    return {pictureName, box->objectName(),
            QRect(box->mapTo(box->window(), QPoint(0, 0)), box->size())
                .intersected(box->window()->rect()),
            ground};
}

// What the desktop asks for, rounded half up as the game's policy rounds it.
int desktopScale(Display* display) {
    XrmInitialize();
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return 1;
    }
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    double dpi = 96;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        dpi = std::atof(value.addr);
    }
    XrmDestroyDatabase(database);
    return std::max(1, static_cast<int>(std::lround(dpi / 96)));
}

// The picture as it must show: each pixel a scale x scale block, its clear
// pixels the ground, cut to the box and the window.
QImage expectedLook(const Shown& shown, int scale) {
    const QImage drawn(":/pictures/" + shown.pictureName + ".xpm");
    QImage look(shown.place.size() * scale, QImage::Format_RGB32);
    look.fill(shown.ground);
    QPainter painter(&look);
    painter.drawImage(0, 0, drawn.scaled(drawn.size() * scale));
    return look;
}

QImage seenOf(const QImage& screen, const Shown& shown, int scale) {
    return screen.copy(QRect(shown.place.topLeft() * scale, shown.place.size() * scale));
}

int colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y) | 0xff000000u);
        }
    }
    return int(colours.size());
}

// The boxes as the X server shows them, one screen grab per window.
void verifyShownCrisp(QWidget& window, const QList<Shown>& shown, int scale) {
    QVERIFY(QTest::qWaitForWindowExposed(&window, waitMs));
    QImage screen;
    const auto allMatch = [&] {
        screen = window.screen()
                     ->grabWindow(window.winId())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
        for (const Shown& item : shown) {
            if (seenOf(screen, item, scale) != expectedLook(item, scale)) {
                return false;
            }
        }
        return true;
    };
    if (QTest::qWaitFor(allMatch, waitMs)) {
        return;
    }
    for (const Shown& item : shown) {
        const QImage seen = seenOf(screen, item, scale);
        const QImage palette(":/pictures/" + item.pictureName + ".xpm");
        QVERIFY2(seen == expectedLook(item, scale),
                 qPrintable(QString("%1 in %2 shows %3 colours; it has %4 and the ground")
                                .arg(item.pictureName, item.boxName)
                                .arg(colourCount(seen))
                                .arg(palette.colorCount())));
    }
}

}  // namespace

class ScreenScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "run on X11 by screen_scale.sh");
        display_ = XOpenDisplay(nullptr);
        QVERIFY(display_ != nullptr);
        scale_ = desktopScale(display_);
        installFontSubstitutes();
        QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
        QDir::setCurrent(folder_.path());
    }

    void cleanupTestCase() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }

    void windowIsItsSizeTimesTheWholeScale() {
        WindowWorld world;
        MainWindow window(world.parts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, waitMs));
        QCOMPARE(window.devicePixelRatio(), qreal(scale_));
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window.winId(), &attributes);
        QCOMPARE(QSize(attributes.width, attributes.height), QSize(443, 394) * scale_);
    }

    // Every figure, runner frame and piece of scenery, side by side; the
    // runners as the game shows them, through a frame handed over.
    void mainWindowPicturesAreCrisp() {
        WindowWorld world;
        MainWindow window(world.parts());
        const QList<std::pair<ItemRef, QString>> figures = {
            {{Item::bad0}, "bad0"},   {{Item::bad2}, "bad2"},     {{Item::bad1}, "bad1"},
            {{Item::momma}, "momma"}, {{Item::POLICE}, "police"}, {{Item::badr1}, "badr1"},
            {{Item::badr2}, "badr2"}, {{Item::badr3}, "badr3"},   {{Item::badr4}, "badr4"},
            {{Item::badr5}, "badr5"}, {{Item::badl1}, "badl1"},   {{Item::badl2}, "badl2"},
            {{Item::badl3}, "badl3"}, {{Item::badl4}, "badl4"},   {{Item::badl5}, "badl5"},
            {{Item::house}, "house"}, {{Item::Picture1}, "tree"}, {{Item::stone}, "stone"},
            {{Item::badr}, "badr3"},  {{Item::badl}, "badl2"},
        };
        window.services().setPicture({Item::badr}, {Item::badr3});
        window.services().setPicture({Item::badl}, {Item::badl2});
        QList<Shown> shown;
        for (int i = 0; i < figures.size(); ++i) {
            const auto& [ref, name] = figures[i];
            window.services().moveTo(ref, (8 + 40 * (i % 10)) * 15, (8 + 40 * (i / 10)) * 15);
            window.services().setVisible(ref, true);
            window.field().raise(ref);
            shown.push_back({name, name, window.field().geometry(ref), fieldGreen});
        }
        window.show();
        verifyShownCrisp(window, shown, scale_);
    }

    void topTenCornersAreCrisp() {
        ScoreFile scores = fileScores(folder_.filePath("vexle.dat").toStdString());
        TopTenWindow window(scores);
        window.show();
        verifyShownCrisp(window,
                         {shownIn(window.findChild<QLabel*>("Pmango1"), "bad2", fieldGreen),
                          shownIn(window.findChild<QLabel*>("Pmango2"), "bad1", fieldGreen)},
                         scale_);
    }

    void instructionsLegendAndLogoAreCrisp() {
        InstructionsWindow window;
        window.show();
        const QList<std::pair<QString, QString>> legend = {
            {"Image3", "badr1"}, {"Image4", "badl1"}, {"Image1", "bad0"},  {"Image2", "bad2"},
            {"Image5", "bad1"},  {"Image6", "momma"}, {"Image7", "police"}};
        QList<Shown> shown;
        for (const auto& [boxName, pictureName] : legend) {
            shown.push_back(shownIn(window.findChild<QLabel*>(boxName), pictureName, fieldGreen));
        }
        const auto* logo = window.findChild<QLabel*>("Drelvo");
        shown.push_back(shownIn(logo, "logo", logo->palette().color(QPalette::Window)));
        verifyShownCrisp(window, shown, scale_);
    }

    // The X server's cursor over the field and over a villain: the sight at
    // the whole scale, its hot spot the top left screen pixel of the ring's
    // centre block.
    void sightIsScaledAndAimsAtTheRingCentre() {
        int eventBase = 0;
        int errorBase = 0;
        QVERIFY(XFixesQueryExtension(display_, &eventBase, &errorBase));
        WindowWorld world;
        MainWindow window(world.parts());
        placeFigure(window, 200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, waitMs));
        for (const auto& [where, name] : {std::pair{QPoint(100, 300), "sight_black"},
                                          std::pair{QPoint(216, 136), "sight_red"}}) {
            pointAt(window, where);
            const QImage sight = QImage(QString(":/pictures/%1.xpm").arg(name))
                                     .scaled(QSize(32, 32) * scale_)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage held;
            QPoint hotSpot;
            const bool shows = QTest::qWaitFor(
                [&] {
                    std::tie(held, hotSpot) = cursorImage();
                    return held == sight;
                },
                waitMs);
            QVERIFY2(shows, qPrintable(QString("the X server holds a %1 x %2 cursor for %3")
                                           .arg(held.width())
                                           .arg(held.height())
                                           .arg(name)));
            QCOMPARE(hotSpot, QPoint(16, 16) * scale_);
        }
    }

    // The pointer on a figure's edge pixel shoots it; one pixel further out,
    // on the ground, misses.
    void clicksLandOnThePixelsSeen() {
        WindowWorld world;
        MainWindow window(world.parts());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, waitMs));
        window.playfield().playit();
        window.ticker().stop();
        const int left = 200;
        const int top = 120;
        const int last = 31;
        const QList<std::tuple<QPoint, bool>> clicks = {
            {{left, top + 16}, true},        {{left - 1, top + 16}, false},
            {{left + last, top + 16}, true}, {{left + last + 1, top + 16}, false},
            {{left + 16, top}, true},        {{left + 16, top - 1}, false},
            {{left + 16, top + last}, true}, {{left + 16, top + last + 1}, false},
        };
        for (const auto& [where, hits] : clicks) {
            placeFigure(window, left, top);
            const auto before = window.playfield().state();
            pointAt(window, where, true);
            VEXLE_TRY_VERIFY2(window.playfield().state().shots != before.shots ||
                                  window.playfield().state().score != before.score,
                              "the click was not taken", waitMs);
            const bool scored = window.playfield().state().score == before.score + 5;
            QVERIFY2(scored == hits, qPrintable(QString("click at %1,%2 %3")
                                                    .arg(where.x())
                                                    .arg(where.y())
                                                    .arg(hits ? "missed" : "hit")));
        }
    }

private:
    // A still villain at a place in window pixels, in front of the scenery.
    static void placeFigure(MainWindow& window, int left, int top) {
        window.services().moveTo({Item::bad0}, left * 15, top * 15);
        window.services().setVisible({Item::bad0}, true);
        window.field().raise({Item::bad0});
        QCOMPARE(window.field().geometry({Item::bad0}), QRect(left, top, 32, 32));
    }

    // The real pointer, through the X server, to the top left screen pixel of
    // a window pixel.
    void pointAt(const QWidget& window, QPoint where, bool click = false) {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display_, window.winId(), DefaultRootWindow(display_),
                              where.x() * scale_, where.y() * scale_, &rootX, &rootY, &child);
        QStringList arguments = {"mousemove", QString::number(rootX), QString::number(rootY)};
        if (click) {
            arguments << "click"
                      << "1";
        }
        QCOMPARE(QProcess::execute("xdotool", arguments), 0);
    }

    std::pair<QImage, QPoint> cursorImage() {
        std::unique_ptr<XFixesCursorImage, int (*)(void*)> cursor(XFixesGetCursorImage(display_),
                                                                  XFree);
        if (!cursor) {
            return {};
        }
        QImage image(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < cursor->height; ++y) {
            for (int x = 0; x < cursor->width; ++x) {
                image.setPixel(x, y, QRgb(cursor->pixels[y * cursor->width + x]));
            }
        }
        return {image, QPoint(cursor->xhot, cursor->yhot)};
    }

    QTemporaryDir folder_;
    Display* display_ = nullptr;
    int scale_ = 1;
};

// The scale policy is the game's, set before the application as the game sets it.
int main(int argc, char** argv) {
    useWholeScreenScales();
    QApplication app(argc, argv);
    ScreenScaleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_screen_scale.moc"
