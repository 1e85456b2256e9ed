// SPDX-License-Identifier: MIT
// The game's services carried out on real Qt widgets.
#pragma once

#include <QColor>
#include <functional>

#include "services/services.h"

// Calls about items reach the field view or a widget looked up afresh each time; timing and cues
// go to the ticker and the sound player.
class QTimer;
class QWidget;

namespace vexle {

class FieldView;
class SoundPlayer;

class QtServices : public Services {
public:
    using ItemLookup = std::function<QWidget*(ItemRef)>;

    QtServices(QWidget& window, FieldView& field, QTimer& ticker, SoundPlayer& sound,
               ItemLookup lookup);

    void setVisible(const ItemRef& item, bool visible) override;
    void moveTo(const ItemRef& item, int left, int top) override;
    void setPicture(const ItemRef& item, const ItemRef& source) override;
    void setBackColour(const ItemRef& item, Colour colour) override;
    void setCaption(const ItemRef& item, const std::string& text) override;
    void setEnabled(const ItemRef& item, bool enabled) override;
    Check checkValue(const ItemRef& item) override;
    void setCheckValue(const ItemRef& item, Check value) override;
    // Zero stops the ticker and tells the sound player the game is over; any other interval
    // restarts it.
    void setTickerInterval(int milliseconds) override;
    // Once the game is ending no box opens: a yes/no question answers no, others ok.
    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    // Cancelling returns an empty string, just as accepting an empty entry does.
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText, EntryLimit limit) override;
    void playSound(Cue cue) override;

private:
    // Ends in qFatal when the lookup gives null or another kind of widget.
    template <typename Widget>
    Widget& widget(ItemRef item) const;

    // Borrowed, like the next three: all must outlive this object.
    QWidget& window_;
    FieldView& field_;
    QTimer& ticker_;
    SoundPlayer& sound_;
    ItemLookup lookup_;
};

// Gives a widget a solid ground of the colour.

}  // namespace vexle
