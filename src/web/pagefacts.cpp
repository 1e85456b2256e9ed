// SPDX-License-Identifier: MIT
// Writes, as one JSON object on standard output, what the page's script must
// know of the game before the game runs: the windows' sizes in the panel's
// pixels, the pictures their controls show, the colours by number, the cue
// files and the pictures named. With "style", writes instead each control's
// place in its window as a rule of the page's style sheet. The build runs it
// on the build machine and writes its answers into the page, so these facts
// are typed once, in the C++ tables.
#include <cstdio>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/cues.h"
#include "services/fielditems.h"
#include "services/palette.h"
#include "services/twips.h"
#include "services/windowlayout.h"

namespace {

using namespace vexle;

std::set<std::string> picturesNamed;

std::string box(const TwipsBox& place) {
    return "[" + std::to_string(pixels(place.left)) + "," + std::to_string(pixels(place.top)) +
           "," + std::to_string(pixels(place.width)) + "," + std::to_string(pixels(place.height)) +
           "]";
}

struct Window {
    const char* name;
    TwipsBox client;
    std::vector<Placed> controls;
};

std::vector<Window> windows() {
    std::vector<Placed> instructions(instructionsLayout::legend.begin(),
                                     instructionsLayout::legend.end());
    instructions.push_back(instructionsLayout::Label1);
    instructions.push_back(instructionsLayout::Drelvo);
    instructions.push_back(instructionsLayout::corner);
    return {{"main", mainLayout::client, {mainLayout::controls.begin(), mainLayout::controls.end()}},
            {"topTen", topTenLayout::client,
             {topTenLayout::controls.begin(), topTenLayout::controls.end()}},
            {"instructions", instructionsLayout::client, instructions}};
}

// A window's client size, [0, 0, width, height], and the pictures its
// controls show, by control.
std::string window(const Window& window) {
    std::string json = "{\"client\":" + box({0, 0, window.client.width, window.client.height}) +
                       ",\"pictureOf\":{";
    const char* separator = "";
    for (const Placed& control : window.controls) {
        if (control.picture) {
            json += separator + std::string("\"") + control.name + "\":\"" + control.picture + "\"";
            picturesNamed.insert(control.picture);
            separator = ",";
        }
    }
    return json + "}}";
}

// Each control at its place: the page marks it data-place="window.name".
std::string placesStyle(const Window& window) {
    const auto px = [](int twips) { return std::to_string(pixels(twips)) + "px"; };
    std::string style;
    for (const Placed& control : window.controls) {
        style += std::string("[data-place=\"") + window.name + "." + control.name + "\"]{left:" +
                 px(control.box.left) + ";top:" + px(control.box.top) + ";width:" +
                 px(control.box.width) + ";height:" + px(control.box.height) + "}\n";
    }
    return style;
}

std::string grid() {
    using namespace topTenLayout;
    std::string rows;
    for (int row = 0; row <= 10; ++row) {
        rows += (row ? "," : "") + std::to_string(pixels(gridTop + rowPitch * row));
    }
    std::string columns;
    for (const Column& column : topTenLayout::columns) {
        columns += (columns.empty() ? "" : ",") + box({column.left, 0, column.width, cellHeight});
    }
    const TwipsBox rowsBox{0, gridTop + rowPitch, gridWidth, rowPitch * 9 + cellHeight};
    return "{\"rowTops\":[" + rows + "],\"columns\":[" + columns + "],\"slots\":" + box(rowsBox) +
           "}";
}

std::string colours() {
    std::string json;
    for (const Colour colour : allColours) {
        const Rgb rgb = rgbOf(colour);
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
        json += (json.empty() ? "\"" : ",\"") + std::string(hex) + "\"";
    }
    return json;
}

std::string cues() {
    std::string json;
    for (const Cue cue : allCues) {
        json += (json.empty() ? "\"" : ",\"") + std::string(cueFile(cue)) + "\"";
    }
    return json;
}

std::string pictures() {
    for (const FieldItemKind& kind : fieldItems()) {
        if (kind.picture) {
            picturesNamed.insert(kind.picture);
        }
    }
    std::string json;
    for (const std::string& name : picturesNamed) {
        json += (json.empty() ? "\"" : ",\"") + name + "\"";
    }
    return json;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "style") {
        for (const Window& each : windows()) {
            std::fputs(placesStyle(each).c_str(), stdout);
        }
        return 0;
    }
    std::string json;
    for (const Window& each : windows()) {
        json += (json.empty() ? "{\"" : ",\"") + std::string(each.name) + "\":" + window(each);
    }
    json += ",\"grid\":" + grid() + ",\"colours\":[" + colours() + "],\"cues\":[" + cues() + "]";
    json += ",\"pictures\":[" + pictures() + "]}";
    std::puts(json.c_str());
    return 0;
}
