// SPDX-License-Identifier: MIT
// Stand-ins for games saving to one score file, driven by tests through their
// standard input and output.
//
//   score_writer FILE        saves tables numbered 1, 2, 3, ... in every
//                            player name ("Save 1"), printing "saved" after
//                            each, until it is killed.
//   score_writer FILE game   plays the end of a game per line read:
//     "play SCORE"  loads the table and prints "prompt" when the score makes
//                   the top ten, else "over" (or "failed REASON");
//     "name NAME"   stores the score of the last play: prints "locked" once it
//                   holds the table, waits for a line "save" (a prompt held
//                   open), then prints "stored", "dropped" or "failed REASON";
//     "clear"       clears the table: prints "cleared" or "failed REASON".

#include <cstdio>
#include <iostream>
#include <string>

#include "game/playfield.h"
#include "services/storetexts.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"

using namespace vexle;

namespace {

int saveForEver(const ScoreFile& file) {
    for (long save = 1;; ++save) {
        ScoreTable table;
        for (std::size_t n = 0; n < slotCount; ++n) {
            table[n] = {makeScoreText(static_cast<int>(1000 - 10 * n)),
                        makeWhenText({2026, 1, 1, 1, 1}),
                        makeWhoText("Save " + std::to_string(save))};
        }
        if (const auto error = file.save(table)) {
            std::cerr << reasonText(*error) << '\n';
            return 1;
        }
        std::cout << "saved" << std::endl;
    }
}

void store(const ScoreFile& file, int score, const std::string& name) {
    const ScoreSlot entry{makeScoreText(score), makeWhenText({2026, 3, 3, 3, 3}),
                          makeWhoText(name)};
    bool entered = false;
    const auto error = file.update([&](ScoreTable& table) {
        std::cout << "locked" << std::endl;
        std::string go;
        std::getline(std::cin, go);
        entered = enterScore(table, score, entry);
        return entered;
    });
    if (error) {
        std::cout << "failed " << reasonText(*error) << std::endl;
    } else {
        std::cout << (entered ? "stored" : "dropped") << std::endl;
    }
}

int playGames(const ScoreFile& file) {
    int score = 0;
    std::string command;
    while (std::cin >> command) {
        if (command == "play") {
            std::cin >> score;
            const LoadedTable loaded = file.load();
            if (loaded.error) {
                std::cout << "failed " << reasonText(*loaded.error) << std::endl;
            } else {
                std::cout << (rankFor(loaded.table, score) < slotCount ? "prompt" : "over")
                          << std::endl;
            }
        } else if (command == "clear") {
            const auto error = file.clear();
            std::cout << (error ? "failed " + reasonText(*error) : "cleared") << std::endl;
        } else if (command == "name") {
            std::string name;
            std::cin >> name;
            std::cin.ignore(1);  // the line's end
            store(file, score, name);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[2] : "";
    if (argc < 2 || argc > 3 || (argc == 3 && mode != "game")) {
        std::fprintf(stderr, "usage: score_writer FILE [game]\n");
        return 2;
    }
    const ScoreFile file = fileScores(argv[1]);
    return mode == "game" ? playGames(file) : saveForEver(file);
}
