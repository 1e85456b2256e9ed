// SPDX-License-Identifier: MIT
// The rules' services carried out in the page through its script: the field,
// the labels, the dialogs, the cues.
#include "web/webservices.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/utf8.h"
#include "services/fielditems.h"
#include "web/pagecontract.h"

namespace vexle {
namespace {

constexpr char32_t highestStorable = 0x2122;  // the highest code point Windows-1252 holds

// Items without an element of their own, such as the field's figures, give an empty id.
// setBackColour therefore looks in the field first and comes here only when the item is not found
// there.
const char* elementId(Item item) {
    switch (item) {
        case Item::Playit:
            return "Playit";
        case Item::Check1:
            return "Check1";
        case Item::stat:
            return "stat";
        case Item::stat2:
            return "stat2";
        case Item::stat3:
            return "stat3";
        case Item::stat4:
            return "stat4";
        case Item::Quit:
            return "Quit";
        case Item::instruct:
            return "instruct";
        case Item::topten:
            return "topten";
        case Item::clrten:
            return "clrten";
        default:
            return "";
    }
}

// Every character the limit lets a player enter, for the page to filter by.
std::string allowedCharacters(bool (*accepts)(char32_t)) {
    std::string allowed;
    // Starts at 1 because the result crosses to the page as a C string, which a zero character
    // would end. A null `accepts` sets no filter, so every code up to the limit goes in.
    for (char32_t code = 1; code <= highestStorable; ++code) {
        if (accepts == nullptr || accepts(code)) {
            appendUtf8(allowed, code);
        }
    }
    return allowed;
}

}  // namespace

WebServices::WebServices() {
    // The order of fieldItems() becomes the stacking order: drawField paints field_ forwards and
    // itemAt searches it backwards, so a later entry lies in front.
    for (const FieldItemKind& kind : fieldItems()) {
        if (kind.pictureBox) {
            addPictureBox(kind.ref, kind.picture);
        } else {
            addImageBox(kind.ref, kind.picture, kind.widthTwips, kind.heightTwips);
        }
    }
}

// Every picture is 32 x 32: an image box given one takes that size.
void WebServices::addImageBox(ItemRef ref, const char* picture, int widthTwips, int heightTwips) {
    // The ground stays -1 and the item starts hidden until setVisible shows it.
    FieldItem item{ref, 0, 0, pixels(widthTwips), pixels(heightTwips), picture};
    if (picture != nullptr) {
        item.width = item.height = 32;
    }
    field_.push_back(item);
}

void WebServices::addPictureBox(ItemRef ref, const char* picture) {
    const int side = pixels(pictureBoxSize);
    field_.push_back({ref, 0, 0, side, side, picture, int(Colour::green)});
}

// The pointer stays good after the constructor, since field_ gains no entries later. Null means
// the item is not part of the field, and the setters rely on that.
WebServices::FieldItem* WebServices::find(ItemRef ref) {
    for (FieldItem& item : field_) {
        if (item.ref == ref) {
            return &item;
        }
    }
    return nullptr;
}

const WebServices::FieldItem* WebServices::find(ItemRef ref) const {
    return const_cast<WebServices*>(this)->find(ref);
}

void WebServices::setVisible(const ItemRef& item, bool visible) {
    if (FieldItem* found = find(item)) {
        // Compared before the new value is stored, and or-ed in so that a change still waiting to
        // be drawn is not lost. Showing an item already shown asks for no redraw.
        fieldChanged_ |= found->visible != visible;
        found->visible = visible;
    }
}

void WebServices::moveTo(const ItemRef& item, int left, int top) {
    if (FieldItem* found = find(item)) {
        found->left = pixels(left);
        found->top = pixels(top);
        // Moving a hidden item needs no redraw; setVisible will ask for one when the item appears
        // at its new place.
        fieldChanged_ |= found->visible;
    }
}

void WebServices::setPicture(const ItemRef& item, const ItemRef& source) {
    FieldItem* target = find(item);
    const FieldItem* from = find(source);
    if (target != nullptr && from != nullptr) {
        // The size goes with the picture, so the area that itemAt tests changes too. Later changes
        // to the source do not reach the target.
        target->picture = from->picture;
        target->width = from->width;
        target->height = from->height;
        fieldChanged_ |= target->visible;
    }
}

void WebServices::setBackColour(const ItemRef& item, Colour colour) {
    if (FieldItem* found = find(item)) {
        found->ground = int(colour);
        fieldChanged_ |= found->visible;
    } else {
        // A panel control changes at once, whereas a field item waits for the next drawField.
        pageSetGround(elementId(item.item), int(colour));
    }
}

void WebServices::setCaption(const ItemRef& item, const std::string& text) {
    pageSetCaption(elementId(item.item), text.c_str());
}

void WebServices::setEnabled(const ItemRef& item, bool enabled) {
    pageSetEnabled(elementId(item.item), enabled);
}

Check WebServices::checkValue(const ItemRef& item) {
    return pageChecked(elementId(item.item)) ? Check::checked : Check::cleared;
}

void WebServices::setCheckValue(const ItemRef& item, Check value) {
    pageSetChecked(elementId(item.item), value == Check::checked);
}

void WebServices::setTickerInterval(int milliseconds) { pageSetTicker(milliseconds); }

// The field is drawn before a dialog opens, so the player sees the final
// position behind it.
Answer WebServices::messageBox(const std::string& text, Buttons buttons, const std::string& title) {
    drawField();
    const bool yesNo = buttons == Buttons::yesNo;
    const int answer = pageMessageBox(text.c_str(), yesNo ? 1 : 0, title.c_str());
    // With a single button there is nothing to choose, so the page's number is ignored.
    if (!yesNo) {
        return Answer::ok;
    }
    // Whatever is not the number of Yes counts as No, so an unexpected answer never confirms a
    // question.
    return answer == int(Answer::yes) ? Answer::yes : Answer::no;
}

std::string WebServices::inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText, EntryLimit limit) {
    drawField();
    const std::string allowed = allowedCharacters(limit.accepts);
    char* answer = pageInputBox(prompt.c_str(), title.c_str(), defaultText.c_str(),
                                static_cast<int>(limit.maxLength), allowed.c_str());
    // The page allocated the answer on the heap and this side owns it, so it is copied before
    // being freed.
    std::string text(answer);
    std::free(answer);
    return text;
}

void WebServices::playSound(Cue cue) { pagePlayCue(std::string(cueFile(cue)).c_str()); }

ItemRef WebServices::itemAt(int x, int y) const {
    // Searches from the front so that the topmost item wins. The right and bottom edges are
    // outside: a 32-pixel box at left 64 takes x from 64 to 95, and 96 belongs to its neighbour.
    for (auto item = field_.rbegin(); item != field_.rend(); ++item) {
        const bool inside = x >= item->left && x < item->left + item->width && y >= item->top &&
                            y < item->top + item->height;
        if (item->visible && inside) {
            return item->ref;
        }
    }
    return {Item::background};
}

Pointer WebServices::pointerAt(int x, int y) const { return pointerOver(itemAt(x, y).item); }

void WebServices::drawField() {
    // Callers may call this after every event, as it costs nothing when no change is waiting.
    if (!fieldChanged_) {
        return;
    }
    fieldChanged_ = false;
    pageDrawStart();
    for (const FieldItem& item : field_) {
        if (item.visible) {
            pageDrawBox(item.left, item.top, item.width, item.height, item.ground, item.picture);
        }
    }
    pageDrawEnd();
}

}  // namespace vexle
