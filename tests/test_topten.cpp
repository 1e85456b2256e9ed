// SPDX-License-Identifier: MIT
// The top-ten window on the offscreen platform: what it reads from the score
// file, where it puts it, and that a left click anywhere closes it.

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/look.h"
#include "desktop/tablefile.h"
#include "desktop/toptenwindow.h"

using namespace vexle;

namespace {

// Seventeen characters is the width of the date field, as in "2026-12-13  2:35P"; the name field
// below is twenty wide. A free slot shows both as blanks of full width, not as empty strings.
const QString blankWhen(17, ' ');
const QString blankWho(20, ' ');

// Only the name is padded here, so callers must pass a score of exactly 8 bytes and a date of
// exactly 17, which makes 8 + 17 + 20 = 45 bytes a record. A longer name is not cut and would
// shift the records after it.
QByteArray record(const QByteArray& score, const QByteArray& when, const QByteArray& who) {
    return score + when + who.leftJustified(20, ' ');
}

// Three entries, the rest of the file free slots of blanks: 450 bytes.
QByteArray fixtureBytes() {
    // The scores have blanks among their digits: "00000 12" has to be read as 12. \xEB is one byte
    // in the file, so that name takes 3 bytes and 17 blanks.
    QByteArray bytes = record("00000 12", "2026-12-13  2:35P", "Ann") +
                       record("000000 7", "2026-12-14  10:05", "Zo\xEB") +
                       record("000000 1", "2026-12-15  0:20A", "<b>x");
    // Three records take 135 bytes; the 315 blanks added here make up the other seven slots.
    return bytes.leftJustified(450, ' ');
}

// A missing label gives a text that names it, so a comparison fails with a readable message
// instead of following a null pointer.
QString cellText(const QWidget& window, const QString& name) {
    const auto* label = window.findChild<QLabel*>(name);
    return label ? label->text() : QString("<no %1>").arg(name);
}

const QColor fieldGreen(0, 192, 0);

// The blank columns left and right of the text drawn inside a boxed cell.
std::pair<int, int> inkMargins(const QImage& shot, const QRect& cell) {
    // The one-pixel box is cut off first, since its lines differ from the green and would count as
    // ink. A cell 73 wide leaves 71 columns to scan.
    const QRect inside = cell.adjusted(1, 1, -1, -1);
    int first = -1, last = -1;
    // One pixel that is not green marks a whole column as inked. The first such column is kept,
    // while the last is overwritten as the scan moves right.
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (shot.pixelColor(x, y) != fieldGreen) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    if (first < 0) {
        return {inside.width(), inside.width()};
    }
    // QRect::right() is the last column inside, not one past it, so ink touching either side gives
    // a margin of 0. With columns 1 to 71 and ink from 30 to 41, the margins are 29 and 30.
    return {first - inside.left(), inside.right() - last};
}

// The rectangle is relative to the widget's parent. The grid test uses it as a position in the
// window's image, which holds only for direct children of the window. A missing widget gives a
// null rectangle, which matches no expected place.
QRect placeOf(const QWidget& window, const QString& name) {
    const auto* widget = window.findChild<QWidget*>(name);
    return widget ? widget->geometry() : QRect();
}

}  // namespace

// Tests of the window built straight from a score file. Each test starts without a file, writes
// one if it needs it, and only then constructs the window, because the table is read at
// construction. The file lives in a temporary folder shared by the whole run.
class TopTenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        installFontSubstitutes();
        QVERIFY(folder_.isValid());
    }

    // Qt Test calls this before each data row too, so a file left by one row is not seen by the
    // next.
    void init() {
        QFile::remove(path());
        scores_ = fileScores(path().toStdString());
    }

    // Each row is named after the cell it checks.
    void showsTheStoredTable_data() {
        // The row's name doubles as the object name of the label to look up, so it must match the
        // window's names exactly.
        QTest::addColumn<QString>("text");
        QTest::newRow("showscre(0)") << QString("Score");
        QTest::newRow("showhen(0)") << QString(" When Scored");
        QTest::newRow("showho(0)") << QString(" Player Name");
        QTest::newRow("showscre(1)") << QString("12");
        QTest::newRow("showhen(1)") << QString("2026-12-13  2:35P");
        QTest::newRow("showho(1)") << QString("Ann").leftJustified(20);
        // The byte 0xEB must come out as U+00EB. The expected names keep their padding to 20, as
        // the cells show the field untrimmed.
        QTest::newRow("showho(2)") << QString::fromUtf16(u"Zo\u00EB").leftJustified(20);
        QTest::newRow("showhen(2)") << QString("2026-12-14  10:05");
        QTest::newRow("showho(3)") << QString("<b>x").leftJustified(20);
        // Slot 4 is the first free one: its blank score field shows as 0, while the date and name
        // of a free slot stay blank.
        QTest::newRow("showscre(4)") << QString("0");
        QTest::newRow("showhen(10)") << blankWhen;
        QTest::newRow("showho(10)") << blankWho;
    }

    void showsTheStoredTable() {
        QFETCH(QString, text);
        writeScoreFile(fixtureBytes());
        const TopTenWindow window(scores_);
        QCOMPARE(cellText(window, QTest::currentDataTag()), text);
    }

    void missingFileShowsFreeSlotsAndIsCreatedEmpty() {
        const TopTenWindow window(scores_);
        for (int row = 1; row <= 10; ++row) {
            QCOMPARE(cellText(window, QString("showscre(%1)").arg(row)), QString("0"));
            QCOMPARE(cellText(window, QString("showhen(%1)").arg(row)), blankWhen);
            QCOMPARE(cellText(window, QString("showho(%1)").arg(row)), blankWho);
        }
        // Opening the window has created the file, though nothing was stored: init() had removed
        // it.
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFile(path()).size(), 0);
    }

    // No free rows for a table that could not be read: the space of the rows
    // says so and why. A FIFO in the way is not waited on.
    void anUnreadableTableIsSaidSo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "it is not a plain file";
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a plain file";
        // The link itself exists but points into a folder that does not, so the file cannot be
        // created through it as a plainly missing one is.
        QTest::newRow("link into a missing folder") << "link"
                                                    << "No such file or directory";
    }
    void anUnreadableTableIsSaidSo() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray where = QFile::encodeName(path());
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(path()));
        } else if (kind == "fifo") {
            QCOMPARE(mkfifo(where.constData(), 0644), 0);
        } else {
            QCOMPARE(symlink("gone/vexle.dat", where.constData()), 0);
        }
        const TopTenWindow window(scores_);
        // Cleared away before the checks, because a failed check returns at once. QFile::remove
        // takes the FIFO or the link but not a folder, which needs rmdir; init() would not remove
        // a leftover folder either.
        QFile::remove(path());
        QDir().rmdir(path());
        const auto* note = window.findChild<QLabel*>("unreadable");
        QVERIFY(note);
        QCOMPARE(note->text(),
                 "The top ten could not be read from \"" + path() + "\": " + reason + ".");
        QVERIFY(note->wordWrap());
        // This is exactly the space of rows 1 to 10: row 1 starts at 36 + 24 = 60, row 10 ends at
        // 276 + 19 = 295, and the name column ends at 210 + 115 = 325.
        QCOMPARE(note->geometry(), QRect(0, 60, 325, 235));
        QVERIFY(!window.findChild<QLabel*>("showscre(1)"));
        QCOMPARE(cellText(window, "showho(0)"), QString(" Player Name"));
    }

    // The table is read when the window opens; a game stored meanwhile shows
    // in the next window.
    void readsTheFileOnlyWhenOpened() {
        const TopTenWindow before(scores_);
        writeScoreFile(fixtureBytes());
        QCOMPARE(cellText(before, "showscre(1)"), QString("0"));
        const TopTenWindow after(scores_);
        QCOMPARE(cellText(after, "showscre(1)"), QString("12"));
    }

    void layout() {
        const TopTenWindow window(scores_);
        QCOMPARE(window.windowTitle(), QString("Vexle top 10 games"));
        QCOMPARE(window.size(), QSize(327, 301));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(window.pos(), QPoint(391, 75));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(0, 192, 0));
        QCOMPARE(window.font().pixelSize(), 11);
        QVERIFY(window.font().bold());

        QCOMPARE(placeOf(window, "Label1"), QRect(42, 0, 246, 36));
        QCOMPARE(placeOf(window, "Pmango1"), QRect(0, 0, 36, 36));
        QCOMPARE(placeOf(window, "Pmango2"), QRect(294, 0, 36, 36));
        // The three cells sampled here fix the whole grid: rows are 24 apart, so row 5 lies at 36
        // + 5 * 24 = 156, and columns have gaps of 5, as in 73 + 5 = 78.
        QCOMPARE(placeOf(window, "showscre(0)"), QRect(0, 36, 73, 19));
        QCOMPARE(placeOf(window, "showhen(5)"), QRect(78, 156, 127, 19));
        QCOMPARE(placeOf(window, "showho(10)"), QRect(210, 276, 115, 19));

        const auto* title = window.findChild<QLabel*>("Label1");
        QCOMPARE(title->text(), QString("Vexle Best Scores"));
        QCOMPARE(title->font().pixelSize(), 29);
        QCOMPARE(title->font().family(), QString("Times New Roman"));
        for (const char* corner : {"Pmango1", "Pmango2"}) {
            const auto* box = window.findChild<QLabel*>(corner);
            QCOMPARE(box->frameShape(), QFrame::NoFrame);
            QCOMPARE(box->pixmap().size(), QSize(32, 32));
        }
        // Compared as images, since QPixmap has no comparison of contents.
        QCOMPARE(window.findChild<QLabel*>("Pmango1")->pixmap().toImage(),
                 picture("bad2").toImage());
        QCOMPARE(window.findChild<QLabel*>("Pmango2")->pixmap().toImage(),
                 picture("bad1").toImage());
    }

    // As drawn: every cell boxed in the text colour on the field's green, the
    // scores centred in their cells, the dates and names at the left.
    void gridCellsShowBoxedAndAligned() {
        writeScoreFile(fixtureBytes());
        TopTenWindow window(scores_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        const QColor ink = window.palette().color(QPalette::WindowText);
        for (int row = 0; row <= 10; ++row) {
            for (const char* column : {"showscre", "showhen", "showho"}) {
                const QString name = QString("%1(%2)").arg(column).arg(row);
                const QRect cell = placeOf(window, name);
                const int midX = cell.center().x(), midY = cell.center().y();
                // The middle of each side is sampled. right() and bottom() are the last pixels
                // within the cell, so the box must be drawn inside its geometry.
                for (QPoint edge : {QPoint(cell.left(), midY), QPoint(cell.right(), midY),
                                    QPoint(midX, cell.top()), QPoint(midX, cell.bottom())}) {
                    QVERIFY2(shot.pixelColor(edge) == ink, qPrintable(name));
                }
                // Two pixels in from the corner lies past the border and must already be ground,
                // so a thicker box fails here.
                QVERIFY2(shot.pixelColor(cell.topLeft() + QPoint(2, 2)) == fieldGreen,
                         qPrintable(name));
            }
        }
        const auto [scoreLeft, scoreRight] = inkMargins(shot, placeOf(window, "showscre(1)"));
        // Two pixels of slack allow for an odd remainder and for the blank edges of the glyphs
        // themselves.
        QVERIFY2(std::abs(scoreLeft - scoreRight) <= 2,
                 qPrintable(QString("score margins %1 and %2").arg(scoreLeft).arg(scoreRight)));
        for (const char* leftAligned : {"showhen(1)", "showho(1)"}) {
            const auto [left, right] = inkMargins(shot, placeOf(window, leftAligned));
            QVERIFY2(left <= 4 && right > 2 * left, leftAligned);
        }
    }

    void leftClickAnywhereClosesIt_data() {
        QTest::addColumn<QString>("target");  // empty for the window background
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("closes");
        QTest::newRow("background") << "" << Qt::LeftButton << false << true;
        QTest::newRow("title") << "Label1" << Qt::LeftButton << false << true;
        QTest::newRow("rifle villain") << "Pmango1" << Qt::LeftButton << false << true;
        QTest::newRow("leader") << "Pmango2" << Qt::LeftButton << false << true;
        QTest::newRow("heading") << "showhen(0)" << Qt::LeftButton << false << true;
        QTest::newRow("player cell") << "showho(7)" << Qt::LeftButton << false << true;
        // The double click comes without a press before it, so a window that reacts to presses
        // alone would stay open.
        QTest::newRow("double click on a cell") << "showscre(3)" << Qt::LeftButton << true << true;
        QTest::newRow("right click") << "showscre(3)" << Qt::RightButton << false << false;
    }

    void leftClickAnywhereClosesIt() {
        QFETCH(QString, target);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, doubleClick);
        QFETCH(bool, closes);
        // The window is on the heap because closing is expected to delete it; the QPointer turns
        // null when that happens.
        QPointer<TopTenWindow> window = new TopTenWindow(scores_);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QWidget* clicked = target.isEmpty() ? window : window->findChild<QWidget*>(target);
        QVERIFY(clicked);
        // Below the grid there is bare ground.
        const QPoint spot = target.isEmpty() ? QPoint(160, 298) : clicked->rect().center();
        if (doubleClick) {
            sendLoneDoubleClick(clicked, spot);
        } else {
            QTest::mouseClick(clicked, button, {}, spot);
        }
        // A deleteLater() is carried out by the event loop, which is not running here, so the
        // pending deletions are delivered by hand before the pointer is examined.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window.isNull(), closes);
        // Frees the window that a right click left open; after a close the pointer is null and
        // this does nothing.
        delete window.data();
    }

private:
    QString path() const { return folder_.filePath("vexle.dat"); }

    void writeScoreFile(const QByteArray& bytes) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A short write fails the test. The file is closed when this helper returns, so a window
        // opened next reads all 450 bytes.
        QCOMPARE(file.write(bytes), qint64(450));
    }

    // The second press of a double click comes as a double-click event alone.
    static void sendLoneDoubleClick(QWidget* widget, QPoint spot) {
        // Built by hand because QTest::mouseDClick would send an ordinary press first, and that
        // alone could close the window.
        QMouseEvent event(QEvent::MouseButtonDblClick, spot, widget->mapToGlobal(spot),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    QTemporaryDir folder_;
    // init() replaces this before each test, so the windows read the file in the temporary folder.
    ScoreFile scores_ = fileScores("vexle.dat");
};

QTEST_MAIN(TopTenTest)
#include "test_topten.moc"
