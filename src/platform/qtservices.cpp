/*
 * Carries out the game rules' requests on Qt widgets, dialogs, the ticker and the sound player. An
 * item request goes through lookup_, which turns an ItemRef into a widget, and ends in a call on
 * that widget. On the way places pass from twips to pixels, and texts from UTF-8 to QString. The
 * window is the parent of the dialogs; it, the ticker and the sound player are held by reference
 * and must outlive the object.
 */
#include "platform/qtservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/sound.h"

namespace vexle {

// Divides as double and rounds to the nearest pixel; integer division would cut the fraction and
// pull items towards zero.
int pixels(int twips) { return qRound(static_cast<double>(twips) / twipsPerPixel); }

QColor qtColour(Colour colour) {
    switch (colour) {
        case Colour::green:
            return {0, 192, 0};
        case Colour::lightCyan:
            return {0, 255, 255};
        case Colour::lightRed:
            return {255, 0, 0};
        case Colour::lightMagenta:
            return {255, 0, 255};
        case Colour::yellow:
            return {255, 255, 0};
        // The one colour without a fixed value: it leaves the switch and is read from the
        // application's palette at each call.
        case Colour::buttonFace:
            break;
    }
    return QApplication::palette().color(QPalette::Button);
}

QString qtText(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// Starts from the widget's own palette, so its other colours stay. A child widget such as a label
// paints no ground of its own until auto fill is on.
void setGround(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QtServices::QtServices(QWidget& window, QTimer& ticker, SoundPlayer& sound, ItemLookup lookup)
    : window_(window), ticker_(ticker), sound_(sound), lookup_(std::move(lookup)) {}

void QtServices::setVisible(ItemRef item, bool visible) { lookup_(item)->setVisible(visible); }

void QtServices::moveTo(ItemRef item, int left, int top) {
    lookup_(item)->move(pixels(left), pixels(top));
}

// An image box takes the size of the picture it is given.
void QtServices::setPicture(ItemRef item, ItemRef source) {
    // Both items must be labels, since the cast gives null for any other widget.
    auto* target = qobject_cast<QLabel*>(lookup_(item));
    auto* store = qobject_cast<QLabel*>(lookup_(source));
    const QPixmap picture = store->pixmap();
    target->setPixmap(picture);
    // Sized in window pixels, not picture pixels: a picture 64 wide at a pixel ratio of 2 makes a
    // label 32 wide.
    target->resize(picture.deviceIndependentSize().toSize());
}

void QtServices::setBackColour(ItemRef item, Colour colour) {
    setGround(*lookup_(item), qtColour(colour));
}

void QtServices::setCaption(ItemRef item, const std::string& text) {
    qobject_cast<QLabel*>(lookup_(item))->setText(qtText(text));
}

void QtServices::setEnabled(ItemRef item, bool enabled) { lookup_(item)->setEnabled(enabled); }

int QtServices::checkValue(ItemRef item) {
    auto* box = qobject_cast<QAbstractButton*>(lookup_(item));
    return box->isChecked() ? 1 : 0;
}

void QtServices::setCheckValue(ItemRef item, int value) {
    // Any value but 1 clears the box, so a 2 reads back as 0.
    qobject_cast<QAbstractButton*>(lookup_(item))->setChecked(value == 1);
}

void QtServices::setTickerInterval(int milliseconds) {
    // Zero needs its own case, because a QTimer started at 0 fires whenever the event loop is
    // idle. Starting a running timer begins a full new interval.
    if (milliseconds == 0) {
        ticker_.stop();
    } else {
        ticker_.start(milliseconds);
    }
}

int QtServices::messageBox(const std::string& text, int buttons, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, qtText(title), qtText(text), QMessageBox::NoButton,
                    &window_);
    // Keeps a text with angle brackets from being taken for markup.
    box.setTextFormat(Qt::PlainText);
    if (buttons == buttonsYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Whatever ends the dialog other than Yes counts as No.
        return box.exec() == QMessageBox::Yes ? answerYes : answerNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return answerOk;
}

std::string QtServices::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    QInputDialog dialog(&window_);
    dialog.setWindowTitle(qtText(title));
    dialog.setLabelText(qtText(prompt));
    dialog.setTextValue(qtText(defaultText));
    // Cancelling and accepting an empty field both give empty text, so the caller can't tell them
    // apart.
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdString();
}

void QtServices::playSound(const std::string& file) { sound_.play(file); }

}  // namespace vexle
