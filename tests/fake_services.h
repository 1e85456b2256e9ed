// SPDX-License-Identifier: MIT
// A recording stand-in for the screen, with scripted random draws and a fixed
// clock, so every rule can be checked exactly without a window.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/services.h"

namespace vexle::testing {

std::string nameOf(ItemRef ref);

class FakeServices : public Services {
public:
    struct Place {
        int left = 0, top = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    std::vector<std::string> log;  // every call, in order
    std::map<std::string, bool> visible;
    std::map<std::string, Place> places;
    std::map<std::string, std::string> captions;
    std::map<std::string, Colour> colours;
    std::map<std::string, std::string> pictures;
    std::map<std::string, bool> enabled;
    std::vector<std::string> sounds;  // the cues' file names
    Check check = Check::cleared;
    int tickerInterval = 0;

    // Dialog answers, taken in turn; `whileDialogOpen` runs inside each dialog.
    std::deque<Answer> messageAnswers;
    std::deque<std::string> inputAnswers;
    std::function<void()> whileDialogOpen;
    std::vector<std::string> dialogs;  // "title|text" of each dialog shown
    EntryLimit inputLimit;             // the limit of the last input box

    bool isVisible(ItemRef ref) const;
    void clearLog() { log.clear(), sounds.clear(); }

    void setVisible(const ItemRef& item, bool visible) override;
    void moveTo(const ItemRef& item, int left, int top) override;
    void setPicture(const ItemRef& item, const ItemRef& source) override;
    void setBackColour(const ItemRef& item, Colour colour) override;
    void setCaption(const ItemRef& item, const std::string& text) override;
    void setEnabled(const ItemRef& item, bool isEnabled) override;
    Check checkValue(const ItemRef& item) override;
    void setCheckValue(const ItemRef& item, Check value) override;
    void setTickerInterval(int milliseconds) override;
    Answer messageBox(const std::string& text, Buttons buttons, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText, EntryLimit limit) override;
    void playSound(Cue cue) override;

private:
    void openDialog(const std::string& title, const std::string& text);
};

// Hands out the draws it was given, in order; a draw past the end is a fault
// of the test and is counted.
class ScriptedRandom : public RandomSource {
public:
    std::deque<float> draws;
    int overdrawn = 0;
    int seeded = 0;
    float fallback = 0.5f;

    void seedFromClock() override { ++seeded; }
    float draw() override;
};

class FixedClock : public Clock {
public:
    ClockTime time{2026, 12, 13, 14, 35};
    ClockTime now() override { return time; }
};

}  // namespace vexle::testing
