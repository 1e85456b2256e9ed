// SPDX-License-Identifier: MIT
#include "fake_services.h"

namespace vexle::testing {

// Records what the game does to its screen, so that tests can compare it as text. The setters
// store an item's latest state in a map keyed by nameOf and add a line to the shared log, which
// keeps the order across items. Dialogs take their answers, and the random source its draws, from
// queues that a test fills beforehand; an empty queue gives a default instead of stopping the run.
std::string nameOf(ItemRef ref) {
    // Indexed by the enumerator's value, so the names must stand in the order of Item, with one
    // for each value passed in.
    static const char* const names[] = {
        "badr",     "badl",  "bad0",  "bad2",     "bad1",   "momma",  "POLICE",     "house",
        "Picture1", "stone", "badr1", "badr2",    "badr3",  "badr4",  "badr5",      "badl1",
        "badl2",    "badl3", "badl4", "badl5",    "Playit", "Check1", "stat",       "stat2",
        "stat3",    "stat4", "Quit",  "instruct", "topten", "clrten", "background",
    };
    std::string name = names[static_cast<int>(ref.item)];
    // These items come in numbered sets, so the index joins the key: house with index 2 becomes
    // "house(2)", apart from "house(1)".
    const bool isArray =
        ref.item == Item::house || ref.item == Item::Picture1 || ref.item == Item::stone;
    return isArray ? name + "(" + std::to_string(ref.index) + ")" : name;
}

bool FakeServices::isVisible(ItemRef ref) const {
    // An item never shown or hidden counts as hidden, and find, unlike operator[], adds no entry
    // for it.
    const auto found = visible.find(nameOf(ref));
    return found != visible.end() && found->second;
}

void FakeServices::setVisible(const ItemRef& item, bool isVisible) {
    visible[nameOf(item)] = isVisible;
    log.push_back((isVisible ? "show " : "hide ") + nameOf(item));
}

void FakeServices::moveTo(const ItemRef& item, int left, int top) {
    places[nameOf(item)] = {left, top};
    log.push_back("move " + nameOf(item) + " " + std::to_string(left) + "," + std::to_string(top));
}

void FakeServices::setPicture(const ItemRef& item, const ItemRef& source) {
    pictures[nameOf(item)] = nameOf(source);
    log.push_back("picture " + nameOf(item) + " " + nameOf(source));
}

void FakeServices::setBackColour(const ItemRef& item, Colour colour) {
    colours[nameOf(item)] = colour;
    log.push_back("colour " + nameOf(item) + " " + std::to_string(static_cast<int>(colour)));
}

void FakeServices::setCaption(const ItemRef& item, const std::string& text) {
    captions[nameOf(item)] = text;
    log.push_back("caption " + nameOf(item) + " '" + text + "'");
}

void FakeServices::setEnabled(const ItemRef& item, bool isEnabled) {
    enabled[nameOf(item)] = isEnabled;
    log.push_back((isEnabled ? "enable " : "disable ") + nameOf(item));
}

// One value serves whichever item is asked for, and neither reading nor setting it is logged.
Check FakeServices::checkValue(const ItemRef&) { return check; }

void FakeServices::setCheckValue(const ItemRef&, Check value) { check = value; }

void FakeServices::setTickerInterval(int milliseconds) {
    tickerInterval = milliseconds;
    log.push_back("ticker " + std::to_string(milliseconds));
}

void FakeServices::openDialog(const std::string& title, const std::string& text) {
    dialogs.push_back(title + "|" + text);
    // Logged before the hook runs, so whatever the hook causes follows this line in the log.
    log.push_back("dialog " + title);
    if (whileDialogOpen) {
        whileDialogOpen();
    }
}

Answer FakeServices::messageBox(const std::string& text, Buttons buttons,
                                const std::string& title) {
    // The answer is taken only after this returns, so whileDialogOpen can still queue it.
    openDialog(title, text);
    if (messageAnswers.empty()) {
        // Unscripted, a yes/no question is declined.
        return buttons == Buttons::yesNo ? Answer::no : Answer::ok;
    }
    const Answer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::string FakeServices::inputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText, EntryLimit limit) {
    // Set before the dialog opens, so the hook can read it; the scripted answer is not cut to it.
    inputLimit = limit;
    openDialog(title, prompt + "|" + defaultText);
    if (inputAnswers.empty()) {
        return {};
    }
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

void FakeServices::playSound(Cue cue) {
    const std::string file(cueFile(cue));
    sounds.push_back(file);
    log.push_back("sound " + file);
}

float ScriptedRandom::draw() {
    if (draws.empty()) {
        // Play goes on with the fallback, so a test must check this count to notice: two draws
        // queued and three taken leave it at 1.
        ++overdrawn;
        return fallback;
    }
    const float next = draws.front();
    draws.pop_front();
    return next;
}

}  // namespace vexle::testing
