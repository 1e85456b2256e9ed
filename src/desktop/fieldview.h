// SPDX-License-Identifier: MIT
// The playfield's figures and scenery, drawn by one widget: each item a
// picture at a place, shown or hidden, stacked back to front as the field's
// list has them. A press is a shot at the front item under it (or the bare
// field); the pointer is the sight over the field, the red sight over a
// villain, the arrow over the rest.
#pragma once

#include <QColor>
#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "services/fielditems.h"
#include "services/services.h"

namespace vexle {

class FieldView : public QWidget {
public:
    // Told of every shot: at an item, or at Item::background.
    using ShotTaker = std::function<void(ItemRef)>;

    FieldView(QWidget& window, ShotTaker takeShot);

    bool holds(ItemRef ref) const { return find(ref) != nullptr; }
    void setShown(ItemRef ref, bool shown);
    void moveTo(ItemRef ref, QPoint topLeft);
    // An image box takes the size of the picture it is given.
    void setPicture(ItemRef ref, ItemRef source);
    void setGround(ItemRef ref, const QColor& colour);
    // Brings an item in front of every other (for tests and figures).
    void raise(ItemRef ref);

    bool isShown(ItemRef ref) const;
    QRect geometry(ItemRef ref) const;  // in the window's pixels
    // The front shown item at a point of the window, if any.
    std::optional<ItemRef> itemAt(QPoint point) const;
    // The pointer over an item, or over the bare field (Item::background).
    QCursor cursorOver(Item item) const;
    // A shot at a point of the window: at the front item there, or the field.
    void shootAt(QPoint point);

    // Loads the pictures and pointers that hidden items wait for: the first
    // frame does not need them. Done at the latest when an item is first used.
    void dress() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Piece {
        ItemRef ref;
        const char* pictureName;
        QRect place;
        QPixmap picture;
        std::optional<QColor> ground;  // picture boxes fill their place
        bool shown = false;
    };

    Piece* find(ItemRef ref) const;
    Piece& piece(ItemRef ref);
    void changed(const QRect& before, const QRect& after);
    void followPointer(QPoint point);
    void refreshPointer();

    ShotTaker takeShot_;
    mutable std::vector<Piece> pieces_;
    mutable bool dressed_ = false;
    QCursor sight_;
    mutable QCursor redSight_;
    std::optional<QPoint> pointer_;
    Pointer shownPointer_ = Pointer::blackSight;
};

}  // namespace vexle
