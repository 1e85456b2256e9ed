// SPDX-License-Identifier: MIT
// The game's services carried out in a web page: the field drawn on the page's
// canvas by its script (web/page.js), the labels, buttons and the "sound" box
// as elements of the page, in-page modal dialogs the game waits on, and the
// cues through Web Audio.
#pragma once

#include <vector>

#include "services/fielditems.h"
#include "services/services.h"
#include "services/twips.h"

namespace vexle {

class WebServices : public Services {
public:
    WebServices();

    void setVisible(const ItemRef& item, bool visible) override;
    void moveTo(const ItemRef& item, int left, int top) override;
    void setPicture(const ItemRef& item, const ItemRef& source) override;
    void setBackColour(const ItemRef& item, Colour colour) override;
    void setCaption(const ItemRef& item, const std::string& text) override;
    void setEnabled(const ItemRef& item, bool enabled) override;
    Check checkValue(const ItemRef& item) override;
    void setCheckValue(const ItemRef& item, Check value) override;
    void setTickerInterval(int milliseconds) override;
    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText, EntryLimit limit) override;
    void playSound(Cue cue) override;

    // What a press at the pixel (in the panel's own pixels) lands on: the
    // front-most shown item there, or the bare field.
    ItemRef itemAt(int x, int y) const;
    Pointer pointerAt(int x, int y) const;
    // Draws the field anew when anything on it changed since it was last drawn.
    void drawField();

private:
    // An item of the field: its box in pixels, what it shows, its ground.
    struct FieldItem {
        ItemRef ref;
        int left = 0, top = 0, width = 0, height = 0;
        const char* picture = nullptr;  // a picture of the page, by name
        int ground = -1;                // a Colour, or -1 for none (image boxes)
        bool visible = false;
    };
    void addImageBox(ItemRef ref, const char* picture, int widthTwips, int heightTwips);
    void addPictureBox(ItemRef ref, const char* picture);
    FieldItem* find(ItemRef ref);
    const FieldItem* find(ItemRef ref) const;

    std::vector<FieldItem> field_;  // back to front
    bool fieldChanged_ = true;
};


}  // namespace vexle
