// SPDX-License-Identifier: MIT
// The top-ten window: the stored table read once and laid out as a grid of labels.
#include "desktop/toptenwindow.h"

#include <QLabel>
#include <QMouseEvent>

#include "desktop/look.h"
#include "services/storetexts.h"
#include "desktop/qtservices.h"
#include "scores/codepage.h"

namespace vexle {
namespace {

constexpr int clientWidth = 4905;
constexpr int clientHeight = 4515;
constexpr int cornerSize = 540;
constexpr int gridTop = 540;
constexpr int rowPitch = 360;
constexpr int cellHeight = 285;
constexpr int gridWidth = 4875;

struct Column {
    const char* name;
    int left;
    int width;
    Qt::AlignmentFlag alignment;
    const char* heading;
};

constexpr Column scoreColumn{"showscre", 0, 1095, Qt::AlignHCenter, "Score"};
constexpr Column whenColumn{"showhen", 1170, 1905, Qt::AlignLeft, " When Scored"};
constexpr Column whoColumn{"showho", 3150, 1725, Qt::AlignLeft, " Player Name"};

QLabel* addLabel(QWidget* window, const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    label->setTextFormat(Qt::PlainText);
    setGround(*label, qtColour(Colour::green));
    return label;
}

void addCornerPicture(QWidget* window, const QString& name, int left, const QString& pictureName) {
    QLabel* box = addLabel(window, name, left, 0, cornerSize, cornerSize);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture(pictureName));
}

void addCell(QWidget* window, const Column& column, int row, const QString& text) {
    QLabel* cell = addLabel(window, QString("%1(%2)").arg(column.name).arg(row), column.left,
                            gridTop + rowPitch * row, column.width, cellHeight);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    cell->setLineWidth(1);
    cell->setAlignment(column.alignment | Qt::AlignVCenter);
    cell->setText(text);
}

// The texts as stored, blanks and all.
QString storedText(const std::string& bytes) { return qtText(fromWindows1252(bytes)); }

void addRows(QWidget* window, const ScoreTable& table) {
    for (int row = 1; row <= int(slotCount); ++row) {
        const ScoreSlot& slot = table[row - 1];
        addCell(window, scoreColumn, row, qtText(displayValue(slot)));
        addCell(window, whenColumn, row, storedText(slot.when));
        addCell(window, whoColumn, row, storedText(slot.who));
    }
}

// Ten free rows would claim an empty table; the space of the rows says why
// there is none to show instead.
void addUnreadableNote(QWidget* window, const std::string& path, const StoreFailure& failure) {
    const int rowsHeight = rowPitch * (int(slotCount) - 1) + cellHeight;
    QLabel* note = addLabel(window, "unreadable", 0, gridTop + rowPitch, gridWidth, rowsHeight);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setText(qtText(notReadText(path, failure)));
}

}  // namespace

TopTenWindow::TopTenWindow(const ScoreFile& scores, QWidget* parent) : QWidget(parent) {
    setObjectName("vexle2");
    layOutWindow(*this, "Vexle top 10 games", {5865, 1125, clientWidth, clientHeight});
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(layoutFont("MS Sans Serif", 8.25, true));

    QLabel* title = addLabel(this, "Label1", 630, 0, 3690, cornerSize);
    title->setFont(layoutFont("Times New Roman", 21.75, true));
    title->setAlignment(Qt::AlignCenter);
    title->setText("Vexle Best Scores");
    addCornerPicture(this, "Pmango1", 0, "bad2");
    addCornerPicture(this, "Pmango2", 4410, "bad1");

    for (const Column* column : {&scoreColumn, &whenColumn, &whoColumn}) {
        addCell(this, *column, 0, column->heading);
    }
    const LoadedTable loaded = scores.load();
    if (loaded.error) {
        addUnreadableNote(this, scores.path(), *loaded.error);
    } else {
        addRows(this, loaded.table);
    }
}

void TopTenWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        close();
    }
}

}  // namespace vexle
