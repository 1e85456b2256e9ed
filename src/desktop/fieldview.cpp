// SPDX-License-Identifier: MIT
// The field widget: items painted back to front, presses made shots, the pointer set per item.
#include "desktop/fieldview.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "desktop/look.h"

namespace vexle {
FieldView::FieldView(QWidget& window, ShotTaker takeShot)
    : QWidget(&window), takeShot_(std::move(takeShot)) {
    setMouseTracking(true);
    sight_ = blackSight();
    setCursor(sight_);
    for (const FieldItemKind& kind : fieldItems()) {
        Piece piece{kind.ref,
                    kind.picture,
                    QRect(0, 0, pixels(kind.widthTwips), pixels(kind.heightTwips)),
                    {},
                    std::nullopt};
        if (kind.pictureBox) {
            piece.ground = qtColour(Colour::green);
        }
        pieces_.push_back(piece);
    }
}

// A picture box keeps its size; an image box takes its picture's.
void FieldView::dress() const {
    if (std::exchange(dressed_, true)) {
        return;
    }
    for (Piece& each : pieces_) {
        if (each.pictureName == nullptr) {
            continue;
        }
        each.picture = picture(each.pictureName);
        if (!each.ground) {
            each.place.setSize(each.picture.deviceIndependentSize().toSize());
        }
    }
    redSight_ = redSight();
}

FieldView::Piece* FieldView::find(ItemRef ref) const {
    for (Piece& each : pieces_) {
        if (each.ref == ref) {
            return &each;
        }
    }
    return nullptr;
}

// The window builds every item the rules name on the field; one missing is a
// fault of the program, told at once.
FieldView::Piece& FieldView::piece(ItemRef ref) {
    dress();
    Piece* found = find(ref);
    if (found == nullptr) {
        qFatal("Vexle: item %d (index %d) is not on the field", int(ref.item), ref.index);
    }
    return *found;
}

void FieldView::setShown(ItemRef ref, bool shown) {
    Piece& target = piece(ref);
    if (target.shown != shown) {
        target.shown = shown;
        changed(target.place, {});
    }
}

void FieldView::moveTo(ItemRef ref, QPoint topLeft) {
    Piece& target = piece(ref);
    const QRect before = target.place;
    target.place.moveTopLeft(topLeft);
    if (target.shown && before != target.place) {
        changed(before, target.place);
    }
}

void FieldView::setPicture(ItemRef ref, ItemRef source) {
    const QPixmap given = piece(source).picture;
    Piece& target = piece(ref);
    const QRect before = target.place;
    target.picture = given;
    target.place.setSize(given.deviceIndependentSize().toSize());
    if (target.shown) {
        changed(before, target.place);
    }
}

void FieldView::setGround(ItemRef ref, const QColor& colour) {
    Piece& target = piece(ref);
    target.ground = colour;
    if (target.shown) {
        changed(target.place, {});
    }
}

void FieldView::raise(ItemRef ref) {
    const Piece lifted = piece(ref);
    std::erase_if(pieces_, [ref](const Piece& each) { return each.ref == ref; });
    pieces_.push_back(lifted);
    if (lifted.shown) {
        changed(lifted.place, {});
    }
}

bool FieldView::isShown(ItemRef ref) const {
    const Piece* found = find(ref);
    return found != nullptr && found->shown;
}

QRect FieldView::geometry(ItemRef ref) const {
    dress();
    const Piece* found = find(ref);
    return found != nullptr ? found->place : QRect();
}

std::optional<ItemRef> FieldView::itemAt(QPoint point) const {
    for (auto each = pieces_.rbegin(); each != pieces_.rend(); ++each) {
        if (each->shown && each->place.contains(point)) {
            return each->ref;
        }
    }
    return std::nullopt;
}

QCursor FieldView::cursorOver(Item item) const {
    switch (pointerOver(item)) {
        case Pointer::blackSight:
            return sight_;
        case Pointer::redSight:
            dress();
            return redSight_;
        case Pointer::arrow:
            break;
    }
    return QCursor(Qt::ArrowCursor);
}

// Only the shown items the region touches are drawn, back to front, over
// the window's own green: the window is painted too, and what waits for its
// first frame goes by that.
void FieldView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion& region = event->region();
    painter.setClipRegion(region);
    for (const Piece& each : pieces_) {
        if (!each.shown || !region.intersects(each.place)) {
            continue;
        }
        if (each.ground) {
            painter.fillRect(each.place, *each.ground);
        }
        if (!each.picture.isNull()) {
            painter.drawPixmap(each.place.topLeft(), each.picture);
        }
    }
}

void FieldView::shootAt(QPoint point) {
    takeShot_(itemAt(point).value_or(ItemRef{Item::background}));
}

// Every press is a shot, a quick second one too: Qt reports it as a double click.
void FieldView::mousePressEvent(QMouseEvent* event) {
    followPointer(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        shootAt(event->position().toPoint());
    }
}

void FieldView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void FieldView::mouseMoveEvent(QMouseEvent* event) { followPointer(event->position().toPoint()); }

void FieldView::enterEvent(QEnterEvent* event) { followPointer(event->position().toPoint()); }

void FieldView::leaveEvent(QEvent*) { pointer_.reset(); }

void FieldView::followPointer(QPoint point) {
    pointer_ = point;
    refreshPointer();
}

// Where the pointer last was: the field changes under a still pointer too, and
// asking the display where it is now would wait on it.
void FieldView::changed(const QRect& before, const QRect& after) {
    update(before);
    update(after);
    refreshPointer();
}

void FieldView::refreshPointer() {
    if (!pointer_) {
        return;
    }
    const Item under = itemAt(*pointer_).value_or(ItemRef{Item::background}).item;
    const Pointer wanted = pointerOver(under);
    if (wanted != shownPointer_) {
        shownPointer_ = wanted;
        setCursor(cursorOver(under));
    }
}

}  // namespace vexle
