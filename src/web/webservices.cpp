// SPDX-License-Identifier: MIT
#include "web/webservices.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/utf8.h"
#include "services/fielditems.h"

namespace vexle {
namespace {

constexpr char32_t highestStorable = 0x2122;  // the highest code point Windows-1252 holds

// The page's script (web/page.js) sets up `Vexle` before the game starts.
EM_JS(void, pageDrawStart, (), { Vexle.drawStart(); });
EM_JS(void, pageDrawBox,
      (int left, int top, int width, int height, int ground, const char* picture),
      { Vexle.drawBox(left, top, width, height, ground, picture ? UTF8ToString(picture) : ""); });
EM_JS(void, pageDrawEnd, (), { Vexle.drawEnd(); });
EM_JS(void, pageSetCaption, (const char* id, const char* text),
      { Vexle.setCaption(UTF8ToString(id), UTF8ToString(text)); });
EM_JS(void, pageSetGround, (const char* id, int colour),
      { Vexle.setGround(UTF8ToString(id), colour); });
EM_JS(void, pageSetEnabled, (const char* id, bool enabled),
      { Vexle.setEnabled(UTF8ToString(id), enabled); });
EM_JS(bool, pageChecked, (const char* id), { return Vexle.checked(UTF8ToString(id)); });
EM_JS(void, pageSetChecked, (const char* id, bool checked),
      { Vexle.setChecked(UTF8ToString(id), checked); });
EM_JS(void, pageSetTicker, (int milliseconds), { Vexle.setTicker(milliseconds); });
EM_JS(void, pagePlayCue, (const char* file), { Vexle.playCue(UTF8ToString(file)); });

// The two calls the game waits in: the page shows its dialog and the game
// goes on once the player has answered (Asyncify).
EM_ASYNC_JS(int, pageMessageBox, (const char* text, int yesNo, const char* title),
            { return await Vexle.messageBox(UTF8ToString(text), yesNo, UTF8ToString(title)); });
EM_ASYNC_JS(char*, pageInputBox,
            (const char* prompt, const char* title, const char* defaultText, int maxLength,
             const char* allowed),
            {
                const answer = await Vexle.inputBox(UTF8ToString(prompt), UTF8ToString(title),
                                                    UTF8ToString(defaultText), maxLength,
                                                    UTF8ToString(allowed));
                return stringToNewUTF8(answer);
            });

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
    for (char32_t code = 1; code <= highestStorable; ++code) {
        if (accepts == nullptr || accepts(code)) {
            appendUtf8(allowed, code);
        }
    }
    return allowed;
}

}  // namespace


WebServices::WebServices() {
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

void WebServices::setVisible(ItemRef item, bool visible) {
    if (FieldItem* found = find(item)) {
        fieldChanged_ |= found->visible != visible;
        found->visible = visible;
    }
}

void WebServices::moveTo(ItemRef item, int left, int top) {
    if (FieldItem* found = find(item)) {
        found->left = pixels(left);
        found->top = pixels(top);
        fieldChanged_ |= found->visible;
    }
}

void WebServices::setPicture(ItemRef item, ItemRef source) {
    FieldItem* target = find(item);
    const FieldItem* from = find(source);
    if (target != nullptr && from != nullptr) {
        target->picture = from->picture;
        target->width = from->width;
        target->height = from->height;
        fieldChanged_ |= target->visible;
    }
}

void WebServices::setBackColour(ItemRef item, Colour colour) {
    if (FieldItem* found = find(item)) {
        found->ground = int(colour);
        fieldChanged_ |= found->visible;
    } else {
        pageSetGround(elementId(item.item), int(colour));
    }
}

void WebServices::setCaption(ItemRef item, const std::string& text) {
    pageSetCaption(elementId(item.item), text.c_str());
}

void WebServices::setEnabled(ItemRef item, bool enabled) {
    pageSetEnabled(elementId(item.item), enabled);
}

Check WebServices::checkValue(ItemRef item) {
    return pageChecked(elementId(item.item)) ? Check::checked : Check::cleared;
}

void WebServices::setCheckValue(ItemRef item, Check value) {
    pageSetChecked(elementId(item.item), value == Check::checked);
}

void WebServices::setTickerInterval(int milliseconds) { pageSetTicker(milliseconds); }

// The field is drawn before a dialog opens, so the player sees the final
// position behind it.
Answer WebServices::messageBox(const std::string& text, Buttons buttons, const std::string& title) {
    drawField();
    const bool yesNo = buttons == Buttons::yesNo;
    const int answer = pageMessageBox(text.c_str(), yesNo ? 1 : 0, title.c_str());
    if (!yesNo) {
        return Answer::ok;
    }
    return answer == int(Answer::yes) ? Answer::yes : Answer::no;
}

std::string WebServices::inputBox(const std::string& prompt, const std::string& title,
                                  const std::string& defaultText, EntryLimit limit) {
    drawField();
    const std::string allowed = allowedCharacters(limit.accepts);
    char* answer = pageInputBox(prompt.c_str(), title.c_str(), defaultText.c_str(),
                                static_cast<int>(limit.maxLength), allowed.c_str());
    std::string text(answer);
    std::free(answer);
    return text;
}

void WebServices::playSound(Cue cue) { pagePlayCue(std::string(cueFile(cue)).c_str()); }

ItemRef WebServices::itemAt(int x, int y) const {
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
