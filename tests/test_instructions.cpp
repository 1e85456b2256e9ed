// SPDX-License-Identifier: MIT
// The instructions window on the offscreen platform: its printed text, when it
// prints, how it closes and how the legend line meets its pictures.

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>

#include "desktop/look.h"
#include "desktop/instructionswindow.h"

using namespace vexle;

namespace {

constexpr int contactLines = 6;
constexpr int legendLine = 13;
constexpr int legendTop = 192;
// Every phrase's middle is this close to its pictures' (pixels): the last
// phrase is wider than the room beside its pictures and the window's edge.
constexpr double maxLegendOffset = 9;

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

QWidget* part(QWidget& window, const char* name) {
    return name[0] == '\0' ? &window : window.findChild<QWidget*>(name);
}

// The lowest row above `below` where text is drawn over the green, in the
// window's own pixels, whatever the screen's scale.
int lowestInk(const QImage& shot, int left, int right, int below) {
    const double scale = shot.devicePixelRatio();
    for (int y = qFloor(below * scale) - 1; y >= 0; --y) {
        for (int x = qFloor(left * scale); x < qCeil(right * scale); ++x) {
            if (qGreen(shot.pixel(x, y)) < 96) {
                return qFloor(y / scale);
            }
        }
    }
    return -1;
}

// The rightmost column, in the window's own pixels, where printed text is drawn
// over the green: below the title, the legend pictures left out.
double rightmostInk(QWidget& window) {
    const QImage shot = window.grab().toImage();
    const double scale = shot.devicePixelRatio();
    const int titleFoot = qCeil(37 * scale);
    const int picturesTop = qFloor(legendTop * scale);
    const int picturesFoot = qCeil((legendTop + 32) * scale);
    for (int x = shot.width() - 1; x >= 0; --x) {
        for (int y = titleFoot; y < shot.height(); ++y) {
            const bool legendPictures = y >= picturesTop && y < picturesFoot;
            if (!legendPictures && qGreen(shot.pixel(x, y)) < 96) {
                return (x + 1) / scale;
            }
        }
    }
    return 0;
}

// The printed text, whatever its words: the rules first, the legend on its
// row, the contact lines last, every line inside the window's width and the
// last one inside its height.
void checkPrintedText(QWidget& window, const QStringList& printed) {
    QVERIFY(printed.size() > legendLine + contactLines);
    QVERIFY(!printed.mid(0, legendLine).join("").trimmed().isEmpty());
    for (const QString& contact : printed.mid(printed.size() - contactLines)) {
        QVERIFY2(contact.startsWith(' ') && !contact.trimmed().isEmpty(), qPrintable(contact));
    }
    for (const QString& line : printed) {
        QVERIFY2(printedLeft + printedWidth(window.font(), line) <= window.width(),
                 qPrintable(line));
    }
    const int foot = lowestInk(window.grab().toImage(), 0, window.width(), window.height());
    QVERIFY2(foot >= 0 && foot < window.height() - 2,
             qPrintable(QString("text reaches row %1 of %2").arg(foot).arg(window.height())));
}

}  // namespace

using Action = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(Action)

class InstructionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        installFontSubstitutes();
        QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
    }

    void printsTheRulesWhenShown() {
        InstructionsWindow window;
        QVERIFY(showActive(window));
        checkPrintedText(window, window.printedLines());
        QCOMPARE(window.timesPrinted(), 1);
    }

    void reprintsOnceOnEachActivation() {
        InstructionsWindow window;
        QWidget other;
        QVERIFY(showActive(window));
        const int printedBefore = window.timesPrinted();
        QVERIFY(showActive(other));
        QCOMPARE(window.timesPrinted(), printedBefore);
        QVERIFY(showActive(window));
        QCOMPARE(window.timesPrinted(), printedBefore + 1);
        checkPrintedText(window, window.printedLines());
    }

    void closes_data() {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<Action>("action");
        QTest::addColumn<bool>("closes");
        const Action click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
        const Action doubleClick = [](QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton); };
        const Action escape = [](QWidget* w) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
        };
        const Action rightClick = [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton); };
        const Action letter = [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); };
        QTest::newRow("click on the background") << QByteArray() << click << true;
        QTest::newRow("click on the title") << QByteArray("Label1") << click << true;
        QTest::newRow("click on the logo") << QByteArray("Drelvo") << click << true;
        QTest::newRow("Escape on the window") << QByteArray() << escape << true;
        QTest::newRow("Escape on the logo") << QByteArray("Drelvo") << escape << true;
        QTest::newRow("right click on the background") << QByteArray() << rightClick << false;
        QTest::newRow("another key") << QByteArray() << letter << false;
        QTest::newRow("click on the leader") << QByteArray("Image5") << click << false;
        QTest::newRow("click on a runner") << QByteArray("Image3") << click << false;
        QTest::newRow("double click on the lady") << QByteArray("Image6") << doubleClick << false;
    }

    void closes() {
        QFETCH(QByteArray, target);
        QFETCH(Action, action);
        QFETCH(bool, closes);
        QPointer<InstructionsWindow> window = new InstructionsWindow;
        QVERIFY(showActive(*window));
        QWidget* where = part(*window, target.constData());
        QVERIFY(where);
        action(where);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        delete window.data();
    }

    void legendWordsStandOverTheirPictures() {
        struct Legend {
            QString words;
            QList<QPair<const char*, int>> pictures;  // name and left edge in pixels
        };
        const QList<Legend> legend = {
            {"1 point", {{"Image3", 8}, {"Image4", 48}}},
            {"5 points", {{"Image1", 104}, {"Image2", 136}}},
            {"10 points / shoots you", {{"Image5", 256}}},
            {"** Don't Shoot **", {{"Image6", 376}, {"Image7", 408}}},
        };
        InstructionsWindow window;
        QVERIFY(showActive(window));
        QCOMPARE(QFontInfo(window.font()).family(), QString("Liberation Sans"));
        QCOMPARE(window.font().pixelSize(), 12);
        QVERIFY(window.font().bold());

        const QFont font = window.font();
        const QString line = window.printedLines().value(legendLine);
        double wordsLeft = 0;
        double wordsRight = 0;
        for (const Legend& entry : legend) {
            const qsizetype at = line.indexOf(entry.words);
            QVERIFY2(at >= 0, qPrintable(entry.words));
            wordsLeft = printedLeft + printedWidth(font, line.left(at));
            wordsRight = printedLeft + printedWidth(font, line.left(at + entry.words.size()));
            QRectF pictures;
            for (const auto& [name, left] : entry.pictures) {
                const QRect box = part(window, name)->geometry();
                QCOMPARE(box, QRect(left, legendTop, 32, 32));
                pictures |= QRectF(box);
            }
            // The middle of the words over the middle of their pictures.
            const double offset = (wordsLeft + wordsRight) / 2 - pictures.center().x();
            qInfo("%s: %+.1f px", qPrintable(entry.words), offset);
            QVERIFY2(std::abs(offset) <= maxLegendOffset, qPrintable(entry.words));
        }

        const double margin = window.width() - rightmostInk(window);
        qInfo("right margin of the text: %.1f px", margin);
        QVERIFY2(margin >= 2, qPrintable(QString("the text reaches %1 px from the edge").arg(margin)));

        // "** Don't Shoot **" has no descenders: its lowest ink is the baseline's row.
        const int foot =
            lowestInk(window.grab().toImage(), qRound(wordsLeft), qRound(wordsRight), legendTop) + 1;
        QVERIFY2(foot < legendTop && legendTop - foot < QFontMetrics(font).lineSpacing() * 3 / 2,
                 qPrintable(QString("legend baseline at %1").arg(foot)));
    }
};

QTEST_MAIN(InstructionsTest)
#include "test_instructions.moc"
