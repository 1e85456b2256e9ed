// SPDX-License-Identifier: MIT
// The rules' services carried out on Qt widgets: places, pictures, captions, dialogs, ticker, cues.
#include "desktop/qtservices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "desktop/endsignals.h"
#include "desktop/fieldview.h"
#include "desktop/look.h"
#include "desktop/sound.h"

namespace vexle {
namespace {

// Drops the characters the limit refuses as they are typed or pasted, rather
// than refusing a whole paste for one of them.
class EntryValidator : public QValidator {
public:
    explicit EntryValidator(bool (*accepts)(char32_t))
        : accepts_(accepts != nullptr ? accepts : acceptsAnyCharacter) {}

    // Told whenever it drops a character.
    void onRefusal(std::function<void()> refused) { refused_ = std::move(refused); }

    State validate(QString& input, int& cursor) const override {
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype at = 0; at < input.size();) {
            const qsizetype length = characterLength(input, at);
            const char32_t code = length == 2 ? QChar::surrogateToUcs4(input[at], input[at + 1])
                                              : input[at].unicode();
            if (accepts_(code)) {
                kept += input.mid(at, length);
                if (at < cursor) {
                    keptBeforeCursor += int(length);
                }
            }
            at += length;
        }
        if (kept.size() != input.size() && refused_) {
            refused_();
        }
        input = kept;
        cursor = keptBeforeCursor;
        return Acceptable;
    }

private:
    static qsizetype characterLength(const QString& text, qsizetype at) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        return pair ? 2 : 1;
    }

    bool (*accepts_)(char32_t);
    std::function<void()> refused_;
};

// Desktops draw a dialog's title beside their own buttons, and cut it short
// where the dialog is narrower. A common desktop's title bar is the yardstick:
// openbox's bold sans of 8 points, with its icon and three buttons around it.
int titleRoom(const QString& title) {
    QFont font("Sans");
    font.setPointSizeF(8);
    font.setBold(true);
    constexpr int iconButtonsAndEdges = 4 * 22 + 24;
    return QFontMetrics(font).horizontalAdvance(title) + iconButtonsAndEdges;
}

// A message box sizes itself to its text and buttons; a spacer across its
// grid keeps it as wide as its title needs.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    grid->addItem(new QSpacerItem(titleRoom(box.windowTitle()), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// A line under the name field tells why a key did nothing: a character the
// table cannot store, or a name already as long as it is kept. The dialog
// keeps its size: the line has room for either notice from the start.
class EntryNotice : public QLabel {
public:
    EntryNotice(QLineEdit& entry, EntryValidator& validator, QWidget* dialog)
        : QLabel(dialog),
          tooLong_(QString("Names are kept to %1 characters").arg(entry.maxLength())),
          notStorable_("Only letters of Western European languages can be stored") {
        setMinimumHeight(fontMetrics().height());
        setMinimumWidth(std::max(fontMetrics().horizontalAdvance(tooLong_),
                                 fontMetrics().horizontalAdvance(notStorable_)));
        connect(&entry, &QLineEdit::textEdited, this, [this, &entry](const QString& text) {
            if (text.size() >= entry.maxLength()) {
                setText(tooLong_);
            } else {
                clear();
            }
        });
        // A refused key changes no text, a paste only the rest: told after either.
        validator.onRefusal(
            [this] { QTimer::singleShot(0, this, [this] { setText(notStorable_); }); });
    }

private:
    const QString tooLong_;
    const QString notStorable_;
};

}  // namespace


QtServices::QtServices(QWidget& window, FieldView& field, QTimer& ticker, SoundPlayer& sound,
                       ItemLookup lookup)
    : window_(window), field_(field), ticker_(ticker), sound_(sound), lookup_(std::move(lookup)) {}

// The window builds every item the rules name, each of the kind they use it
// as; one missing or of another kind is a fault of the program, told at once.
template <typename Widget>
Widget& QtServices::widget(ItemRef item) const {
    auto* found = qobject_cast<Widget*>(lookup_(item));
    if (found == nullptr) {
        qFatal("Vexle: item %d (index %d) is not a %s on the main window", int(item.item),
               item.index, Widget::staticMetaObject.className());
    }
    return *found;
}

// The figures and the scenery are on the field; the rest are widgets.
void QtServices::setVisible(const ItemRef& item, bool visible) {
    if (field_.holds(item)) {
        field_.setShown(item, visible);
    } else {
        widget<QWidget>(item).setVisible(visible);
    }
}

void QtServices::moveTo(const ItemRef& item, int left, int top) {
    if (field_.holds(item)) {
        field_.moveTo(item, {pixels(left), pixels(top)});
    } else {
        widget<QWidget>(item).move(pixels(left), pixels(top));
    }
}

void QtServices::setPicture(const ItemRef& item, const ItemRef& source) { field_.setPicture(item, source); }

void QtServices::setBackColour(const ItemRef& item, Colour colour) {
    if (field_.holds(item)) {
        field_.setGround(item, qtColour(colour));
    } else {
        setGround(widget<QWidget>(item), qtColour(colour));
    }
}

void QtServices::setCaption(const ItemRef& item, const std::string& text) {
    widget<QLabel>(item).setText(qtText(text));
}

void QtServices::setEnabled(const ItemRef& item, bool enabled) {
    widget<QWidget>(item).setEnabled(enabled);
}

Check QtServices::checkValue(const ItemRef& item) {
    return widget<QAbstractButton>(item).isChecked() ? Check::checked : Check::cleared;
}

void QtServices::setCheckValue(const ItemRef& item, Check value) {
    widget<QAbstractButton>(item).setChecked(value == Check::checked);
}

// The ticker runs exactly while a game does, and the sound device is open then.
void QtServices::setTickerInterval(int milliseconds) {
    sound_.setGameRunning(milliseconds != 0);
    if (milliseconds == 0) {
        ticker_.stop();
    } else {
        ticker_.start(milliseconds);
    }
}

Answer QtServices::messageBox(const std::string& text, Buttons buttons, const std::string& title) {
    if (endsignals::ending()) {  // nobody to answer: the game is ending
        return buttons == Buttons::yesNo ? Answer::no : Answer::ok;
    }
    QMessageBox box(QMessageBox::NoIcon, qtText(title), qtText(text), QMessageBox::NoButton,
                    &window_);
    box.setTextFormat(Qt::PlainText);
    makeRoomForTitle(box);
    if (buttons == Buttons::yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);  // Enter must not wipe anything
        return box.exec() == QMessageBox::Yes ? Answer::yes : Answer::no;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::ok;
}

std::string QtServices::inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText, EntryLimit limit) {
    QInputDialog dialog(&window_);
    dialog.setWindowTitle(qtText(title));
    dialog.setLabelText(qtText(prompt));
    dialog.setTextValue(qtText(defaultText));
    // Every character the game accepts is a single UTF-16 unit.
    auto* entry = dialog.findChild<QLineEdit*>();
    entry->setMaxLength(int(limit.maxLength));
    EntryValidator validator(limit.accepts);
    entry->setValidator(&validator);
    auto* notice = new EntryNotice(*entry, validator, &dialog);
    dialog.minimumSizeHint();  // the dialog lays itself out only when asked its size
    if (auto* column = qobject_cast<QVBoxLayout*>(dialog.layout())) {
        column->insertWidget(column->indexOf(entry) + 1, notice);
    }
    dialog.setMinimumWidth(titleRoom(dialog.windowTitle()));
    // A signal while it is open cancels it: the score is stored, then the game ends.
    if (endsignals::execHoldingEnd(dialog) != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdString();
}

void QtServices::playSound(Cue cue) { sound_.play(std::string(cueFile(cue))); }

}  // namespace vexle
