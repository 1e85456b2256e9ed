// SPDX-License-Identifier: MIT
// The items of the main window's field, back to front as the window stacks
// them: the image-box figures, the runner frames (picture stores, never
// shown), the scenery, then the leader. Both the desktop's window and the
// page build their field from this one list.
#pragma once

#include <vector>

#include "services/services.h"

namespace vexle {

struct FieldItemKind {
    ItemRef ref;
    const char* picture;  // its picture by name; none until a runner first runs
    // Image boxes take the size of their picture once they have one; picture
    // boxes keep this size and a green ground.
    int widthTwips;
    int heightTwips;
    bool pictureBox;
};

inline constexpr int pictureBoxSize = 495;

// The villains, whom the sight turns red over; innocents and scenery keep it black.
inline bool showsRedSight(Item item) {
    return item == Item::bad0 || item == Item::bad2 || item == Item::badr || item == Item::badl ||
           item == Item::bad1;
}

// The pointer over a point of the field: the black sight over the bare field,
// the red sight over a villain, the arrow over innocents and scenery. The
// page's script knows them by these numbers.
enum class Pointer : int { arrow = 0, blackSight = 1, redSight = 2 };

inline Pointer pointerOver(Item item) {
    if (item == Item::background) {
        return Pointer::blackSight;
    }
    return showsRedSight(item) ? Pointer::redSight : Pointer::arrow;
}

inline const std::vector<FieldItemKind>& fieldItems() {
    static const std::vector<FieldItemKind> items = [] {
        std::vector<FieldItemKind> all = {
            {{Item::bad0}, "bad0", 480, 480, false},   {{Item::bad2}, "bad2", 480, 480, false},
            {{Item::badr}, nullptr, 465, 465, false},  {{Item::badl}, nullptr, 495, 375, false},
            {{Item::momma}, "momma", 480, 480, false}, {{Item::POLICE}, "police", 480, 480, false},
        };
        static const char* const rightFrames[] = {"badr1", "badr2", "badr3", "badr4", "badr5"};
        static const char* const leftFrames[] = {"badl1", "badl2", "badl3", "badl4", "badl5"};
        for (int n = 0; n < 5; ++n) {
            all.push_back(
                {{static_cast<Item>(int(Item::badr1) + n)}, rightFrames[n], 480, 480, false});
            all.push_back(
                {{static_cast<Item>(int(Item::badl1) + n)}, leftFrames[n], 480, 480, false});
        }
        const auto scenery = [&all](Item element, int count, const char* picture) {
            for (int i = 0; i < count; ++i) {
                all.push_back({{element, i}, picture, pictureBoxSize, pictureBoxSize, true});
            }
        };
        scenery(Item::house, houseCount, "house");
        scenery(Item::Picture1, treeCount, "tree");
        scenery(Item::stone, stoneCount, "stone");
        all.push_back({{Item::bad1}, "bad1", pictureBoxSize, pictureBoxSize, true});
        return all;
    }();
    return items;
}

}  // namespace vexle
