// The narrow window, dialog, sound, clock and random services the game rules
// reach the screen through. The Qt windows carry them out; tests record them.
#pragma once

#include <cstdint>
#include <string>

namespace vexle {

// Items of the main window the rules touch. Item arrays (house, Picture1,
// stone) take an index; the runner frames are items of their own.
// clang-format off
enum class Item : std::uint8_t {
    badr, badl, bad0, bad2, bad1, momma, POLICE,
    house, Picture1, stone,
    badr1, badr2, badr3, badr4, badr5,
    badl1, badl2, badl3, badl4, badl5,
    Playit, Check1, stat, stat2, stat3, stat4,
    Quit, instruct, topten, clrten,
    background,
};
// clang-format on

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

// Message box button sets and answers, as the game's dialogs number them.
inline constexpr int buttonsOk = 0;
inline constexpr int buttonsYesNo = 4;
inline constexpr int answerOk = 1;
inline constexpr int answerYes = 6;
inline constexpr int answerNo = 7;

class Services {
public:
    virtual ~Services() = default;

    virtual void setVisible(ItemRef item, bool visible) = 0;
    // Places are in twips of the window's client area, top-left corner.
    virtual void moveTo(ItemRef item, int left, int top) = 0;
    // Gives an image box the picture another item holds.
    virtual void setPicture(ItemRef item, ItemRef source) = 0;
    virtual void setBackColour(ItemRef item, Colour colour) = 0;
    virtual void setCaption(ItemRef item, const std::string& text) = 0;
    virtual void setEnabled(ItemRef item, bool enabled) = 0;
    virtual int checkValue(ItemRef item) = 0;
    virtual void setCheckValue(ItemRef item, int value) = 0;
    // 0 stops the ticker; any other value starts it anew at that interval.
    virtual void setTickerInterval(int milliseconds) = 0;

    // Modal: they return once the player has answered.
    virtual int messageBox(const std::string& text, int buttons, const std::string& title) = 0;
    // The text entered, or empty text when the player cancels.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    // Starts the named WAV file from the working directory and returns at once.
    virtual void playSound(const std::string& file) = 0;
};

// Each draw is uniform in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual float draw() = 0;
};

struct ClockTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0;  // 24-hour clock
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockTime now() = 0;
};

}  // namespace vexle
