// SPDX-License-Identifier: MIT
// The narrow window, dialog, sound, clock and random services the game rules
// reach the screen through. Each edition carries them out (the desktop's Qt
// windows, the page); tests record them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/clocktime.h"
#include "services/cues.h"

namespace vexle {

// Items of the main window the rules touch, by the names the game has always
// given them. Item arrays (house, Picture1, stone) take an index; the runner
// frames are items of their own.
enum class Item : std::uint8_t {
    badr,      // the right runner: runs left to right, 1 point
    badl,      // the left runner: runs right to left, 1 point
    bad0,      // the pistol villain: stands still a while, 5 points
    bad2,      // the rifle villain: kneels a while, 5 points
    bad1,      // the leader: shoots the player when not hit in time, 10 points
    momma,     // the lady with the pram: not to be shot
    POLICE,    // the policeman: not to be shot
    house,     // the five houses, scenery
    Picture1,  // the fifteen trees, scenery
    stone,     // the seven stones, scenery
    badr1,     // badr1..badr5: the right runner's five frames, never shown themselves
    badr2,
    badr3,
    badr4,
    badr5,
    badl1,  // badl1..badl5: the left runner's five frames
    badl2,
    badl3,
    badl4,
    badl5,
    Playit,      // the Play button
    Check1,      // the "sound" check box
    stat,        // status line: shots left
    stat2,       // status line: score
    stat3,       // status line: the last hit or miss message
    stat4,       // status line: why the game ended
    Quit,        // the Quit button
    instruct,    // the Instructions button
    topten,      // the Top Ten games button
    clrten,      // the Clear top 10 button
    background,  // the bare field
};

struct ItemRef {
    Item item;
    int index = 0;
    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

inline constexpr int houseCount = 5;
inline constexpr int treeCount = 15;
inline constexpr int stoneCount = 7;

enum class Colour : std::uint8_t {
    green,         // the playfield, 0/192/0
    lightCyan,     // 0/255/255
    lightRed,      // 255/0/0
    lightMagenta,  // 255/0/255
    yellow,        // 255/255/0
    buttonFace,    // the system's button face
};

// Message box button sets and answers, numbered as the game's dialogs number them.
enum class Buttons : std::uint8_t { ok = 0, yesNo = 4 };
enum class Answer : std::uint8_t { ok = 1, yes = 6, no = 7 };

inline bool acceptsAnyCharacter(char32_t) { return true; }

// What an input box lets the player enter: at most `maxLength` characters,
// each one `accepts` allows (every character when it is null). Others are
// not entered at all, so the text the player sees is the text the game keeps.
struct EntryLimit {
    std::size_t maxLength = 0;
    bool (*accepts)(char32_t) = acceptsAnyCharacter;
};

// The value of a check box.
enum class Check : std::uint8_t { cleared = 0, checked = 1 };

// Items come by reference: the page's WebAssembly passes a struct by value
// as a copy in memory, made anew at each of the dozen calls of every tick.
class Services {
public:
    virtual ~Services() = default;

    virtual void setVisible(const ItemRef& item, bool visible) = 0;
    // Places are in twips of the window's client area, top-left corner.
    virtual void moveTo(const ItemRef& item, int left, int top) = 0;
    // Gives an image box the picture another item holds.
    virtual void setPicture(const ItemRef& item, const ItemRef& source) = 0;
    virtual void setBackColour(const ItemRef& item, Colour colour) = 0;
    virtual void setCaption(const ItemRef& item, const std::string& text) = 0;
    virtual void setEnabled(const ItemRef& item, bool enabled) = 0;
    virtual Check checkValue(const ItemRef& item) = 0;
    virtual void setCheckValue(const ItemRef& item, Check value) = 0;
    // 0 stops the ticker; any other value starts it anew at that interval.
    virtual void setTickerInterval(int milliseconds) = 0;

    // Modal: they return once the player has answered.
    virtual Answer messageBox(const std::string& text, Buttons buttons,
                              const std::string& title) = 0;
    // The text entered, or empty text when the player cancels.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText, EntryLimit limit) = 0;

    // Starts the cue's WAV file from the working directory and returns at once.
    virtual void playSound(Cue cue) = 0;
};

// Each draw is uniform in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual float draw() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockTime now() = 0;
};

}  // namespace vexle
