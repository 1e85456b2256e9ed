// SPDX-License-Identifier: MIT
// Where the controls of the three windows stand, in twips of each window's
// client area, with the pictures they show. The desktop's windows and the
// page are both laid out from these tables.
#pragma once

#include <array>

namespace vexle {

struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

// A control of a window by its old name, and the picture it shows, if any.
struct Placed {
    const char* name;
    TwipsBox box;
    const char* picture = nullptr;
};

namespace mainLayout {
inline constexpr TwipsBox client{555, 675, 6645, 5910};  // on the screen
inline constexpr int buttonTop = 5400;
inline constexpr int statusTop = 5640;
inline constexpr int rowHeight = 255;
inline constexpr Placed Quit{"Quit", {0, buttonTop, 855, rowHeight}};
inline constexpr Placed instruct{"instruct", {840, buttonTop, 1695, rowHeight}};
inline constexpr Placed Playit{"Playit", {2520, buttonTop, 1455, rowHeight}};
inline constexpr Placed topten{"topten", {3960, buttonTop, 1455, rowHeight}};
inline constexpr Placed clrten{"clrten", {5400, buttonTop, 1215, rowHeight}};
inline constexpr Placed stat{"stat", {0, statusTop, 1095, rowHeight}};
inline constexpr Placed stat2{"stat2", {1080, statusTop, 1095, rowHeight}};
inline constexpr Placed Check1{"Check1", {2160, statusTop, 855, rowHeight}};
inline constexpr Placed stat3{"stat3", {3000, statusTop, 1455, rowHeight}};
inline constexpr Placed stat4{"stat4", {4440, statusTop, 2175, rowHeight}};
inline constexpr std::array controls{Quit, instruct, Playit, topten, clrten,
                                     stat, stat2,    Check1, stat3,  stat4};
}  // namespace mainLayout

namespace topTenLayout {
inline constexpr TwipsBox client{5865, 1125, 4905, 4515};
inline constexpr int cornerSize = 540;
inline constexpr Placed Label1{"Label1", {630, 0, 3690, cornerSize}};
inline constexpr Placed Pmango1{"Pmango1", {0, 0, cornerSize, cornerSize}, "bad2"};
inline constexpr Placed Pmango2{"Pmango2", {4410, 0, cornerSize, cornerSize}, "bad1"};
inline constexpr std::array controls{Label1, Pmango1, Pmango2};
// The grid: row 0 the headings, rows 1 to 10 the slots.
inline constexpr int gridTop = 540;
inline constexpr int rowPitch = 360;
inline constexpr int cellHeight = 285;
inline constexpr int gridWidth = 4875;
struct Column {
    const char* name;
    int left;
    int width;
};
inline constexpr Column showscre{"showscre", 0, 1095};
inline constexpr Column showhen{"showhen", 1170, 1905};
inline constexpr Column showho{"showho", 3150, 1725};
inline constexpr std::array columns{showscre, showhen, showho};
}  // namespace topTenLayout

namespace instructionsLayout {
inline constexpr TwipsBox client{1005, 1515, 6705, 5505};
inline constexpr int legendTop = 2880;
inline constexpr int legendSize = 480;
inline constexpr Placed Label1{"Label1", {540, 0, 4785, 555}};
inline constexpr Placed Drelvo{"Drelvo", {5400, 0, 1215, 495}, "logo"};
inline constexpr Placed corner{"corner", {0, 0, legendSize, legendSize}, "bad2"};
// The legend under line 14 of the printed text, left to right.
inline constexpr std::array legend{
    Placed{"Image3", {120, legendTop, legendSize, legendSize}, "badr1"},
    Placed{"Image4", {720, legendTop, legendSize, legendSize}, "badl1"},
    Placed{"Image1", {1560, legendTop, legendSize, legendSize}, "bad0"},
    Placed{"Image2", {2040, legendTop, legendSize, legendSize}, "bad2"},
    Placed{"Image5", {3840, legendTop, legendSize, legendSize}, "bad1"},
    Placed{"Image6", {5640, legendTop, legendSize, legendSize}, "momma"},
    Placed{"Image7", {6120, legendTop, legendSize, legendSize}, "police"},
};
}  // namespace instructionsLayout

}  // namespace vexle
