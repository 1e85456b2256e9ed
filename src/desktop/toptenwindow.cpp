// SPDX-License-Identifier: MIT
// The top-ten window: the stored table read once and laid out as a grid of labels.
#include "desktop/toptenwindow.h"

#include <QLabel>
#include <QMouseEvent>

#include "desktop/look.h"
#include "services/storetexts.h"
#include "scores/codepage.h"
#include "services/windowlayout.h"

namespace vexle {
namespace {

using namespace topTenLayout;

// One column of the grid. The place gives left edge, width and the stem of the cells' object
// names; top and height come from the row.
struct GridColumn {
    Column place;
    Qt::AlignmentFlag alignment;
    const char* heading;
};

constexpr GridColumn scoreColumn{showscre, Qt::AlignHCenter, "Score"};
constexpr GridColumn whenColumn{showhen, Qt::AlignLeft, " When Scored"};
constexpr GridColumn whoColumn{showho, Qt::AlignLeft, " Player Name"};

// Takes the box in twips and converts it here, so callers stay in layout units. The window becomes
// the label's parent and deletes it.
QLabel* addLabel(QWidget* window, const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    // Qt would otherwise guess whether a text is rich. Player names and file paths are shown here,
    // and angle brackets in them must appear as typed.
    label->setTextFormat(Qt::PlainText);
    setGround(*label, qtColour(Colour::green));
    return label;
}

QLabel* addLabel(QWidget* window, const Placed& place) {
    const TwipsBox& box = place.box;
    return addLabel(window, place.name, box.left, box.top, box.width, box.height);
}

void addCornerPicture(QWidget* window, const Placed& place) {
    QLabel* box = addLabel(window, place);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture(place.picture));
}

// Row 0 is the heading row and the scores start at row 1, so row 3 lies three pitches below
// gridTop and its cells' names end in "(3)".
void addCell(QWidget* window, const GridColumn& column, int row, const QString& text) {
    QLabel* cell = addLabel(window, QString("%1(%2)").arg(column.place.name).arg(row),
                            column.place.left, gridTop + rowPitch * row, column.place.width,
                            cellHeight);
    cell->setFrameStyle(QFrame::Box | QFrame::Plain);
    cell->setLineWidth(1);
    cell->setAlignment(column.alignment | Qt::AlignVCenter);
    cell->setText(text);
}

// The texts as stored, blanks and all.
QString storedText(const std::string& bytes) { return qtText(fromWindows1252(bytes)); }

// Row n shows table[n - 1], because row 0 holds the headings. A free slot still gets its three
// cells.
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
    // From the top of row 1 to the bottom of the last row: with ten slots, nine pitches plus one
    // cell height.
    const int rowsHeight = rowPitch * (int(slotCount) - 1) + cellHeight;
    QLabel* note = addLabel(window, "unreadable", 0, gridTop + rowPitch, gridWidth, rowsHeight);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setText(qtText(notReadText(path, failure)));
}

}  // namespace

// The title, pictures and headings are built before the table is loaded, so they stand whether
// rows or the note follow. The scores are used only during construction; no reference is kept.
TopTenWindow::TopTenWindow(const ScoreFile& scores, QWidget* parent) : QWidget(parent) {
    setObjectName("vexle2");
    layOutWindow(*this, "Vexle top 10 games", {client.left, client.top, client.width, client.height});
    // Closing deletes the object, so it must be created with new, and a plain pointer to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Labels inherit this font as children of the window; the title sets its own.
    setFont(layoutFont("MS Sans Serif", 8.25, true));

    QLabel* title = addLabel(this, Label1);
    title->setFont(layoutFont("Times New Roman", 21.75, true));
    title->setAlignment(Qt::AlignCenter);
    title->setText("Vexle Best Scores");
    addCornerPicture(this, Pmango1);
    addCornerPicture(this, Pmango2);

    for (const GridColumn* column : {&scoreColumn, &whenColumn, &whoColumn}) {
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
