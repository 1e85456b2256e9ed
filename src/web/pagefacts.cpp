// SPDX-License-Identifier: MIT
// Writes, as one JSON object on standard output, what the page's script must
// know of the game before the game runs: the windows' places in the panel's
// pixels, the colours by number, the cue files and the pictures named. The
// build runs it on the build machine and writes its answer into the page,
// so these facts are typed once, in the C++ tables.
#include <cstdio>
#include <set>
#include <span>
#include <string>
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

// A window's client size and its controls by name: [left, top, width, height]
// and the picture, if it shows one.
std::string window(const TwipsBox& client, std::span<const Placed> controls) {
    std::string json = "{\"client\":" + box({0, 0, client.width, client.height}) + ",\"places\":{";
    const char* separator = "";
    for (const Placed& control : controls) {
        json += separator + std::string("\"") + control.name + "\":{\"box\":" + box(control.box);
        if (control.picture) {
            json += std::string(",\"picture\":\"") + control.picture + "\"";
            picturesNamed.insert(control.picture);
        }
        json += "}";
        separator = ",";
    }
    return json + "}}";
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

int main() {
    std::string json = "{\"main\":" + window(mainLayout::client, mainLayout::controls);
    json += ",\"topTen\":" + window(topTenLayout::client, topTenLayout::controls);
    std::vector<Placed> instructions(instructionsLayout::legend.begin(),
                                     instructionsLayout::legend.end());
    instructions.push_back(instructionsLayout::Label1);
    instructions.push_back(instructionsLayout::Drelvo);
    instructions.push_back(instructionsLayout::corner);
    json += ",\"instructions\":" + window(instructionsLayout::client, instructions);
    json += ",\"grid\":" + grid() + ",\"colours\":[" + colours() + "],\"cues\":[" + cues() + "]";
    json += ",\"pictures\":[" + pictures() + "]}";
    std::puts(json.c_str());
    return 0;
}
