// SPDX-License-Identifier: MIT
// The end of a game: a score good enough for the top ten is entered with the
// player's name, then the playfield goes back to idle.

#include <algorithm>

#include "common/numbers.h"
#include "game/playfield.h"
#include "services/storetexts.h"
#include "scores/codepage.h"

namespace vexle {

std::size_t rankFor(const ScoreTable& table, int score) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double value = slotValue(table[i]);
        if (value <= score || value == 0) {
            return i;
        }
    }
    return table.size();
}

bool enterScore(ScoreTable& table, int score, const ScoreSlot& entry) {
    const std::size_t slot = rankFor(table, score);
    if (slot == table.size()) {
        return false;
    }
    std::move_backward(table.begin() + static_cast<std::ptrdiff_t>(slot), table.end() - 1,
                       table.end());
    table[slot] = entry;
    return true;
}

void Playfield::gameover() {
    LoadedTable loaded = scores_.load();
    const std::size_t slot = rankFor(loaded.table, s_.score);
    if (loaded.error) {
        // Saving over a table that could not be read would lose it.
        tellNotStored(*loaded.error);
    } else if (slot < loaded.table.size()) {
        enterHighScore();
    } else {
        frozenMessageBox("Game over!", Buttons::ok, "Vexle game");
    }
    clearToIdle();
}

void Playfield::tellNotStored(const StoreFailure& failure) {
    frozenMessageBox(notStoredText(scores_.path(), failure), Buttons::ok, "Vexle game");
}

void Playfield::enterHighScore() {
    // The box takes only what the score file can keep of a name.
    const std::string name =
        frozenInputBox("Your score of " + numtext(s_.score) + " made the top 10 - Enter your name",
                       "High Vexle score", {whoTextWidth, storableInWindows1252});
    const ScoreSlot entry{makeScoreText(s_.score), makeWhenText(clock_.now()), makeWhoText(name)};
    // Another game may have stored scores while the prompt was open: the entry
    // goes into the table as it is now, not into the copy read before.
    bool entered = false;
    const auto error = scores_.update([&](ScoreTable& table) {
        entered = enterScore(table, s_.score, entry);
        return entered;
    });
    if (error) {
        tellNotStored(*error);
    } else if (!entered) {
        tellNotStored(failure(StoreProblem::noLongerRanked));
    }
}

void Playfield::abandon() { clearToIdle(); }

void Playfield::clearToIdle() {
    for (Item figure :
         {Item::bad0, Item::bad1, Item::bad2, Item::badr, Item::badl, Item::POLICE, Item::momma}) {
        screen_.setVisible({figure}, false);
    }
    for (auto [element, count] : {std::pair{Item::house, houseCount},
                                  {Item::stone, stoneCount},
                                  {Item::Picture1, treeCount}}) {
        for (int i = 0; i < count; ++i) {
            screen_.setVisible({element, i}, false);
        }
    }
    screen_.setTickerInterval(0);
    screen_.setEnabled({Item::Playit}, true);
    s_.playing = false;
    for (Item label : {Item::stat3, Item::stat4}) {
        screen_.setCaption({label}, "");
        screen_.setBackColour({label}, Colour::buttonFace);
    }
    screen_.setBackColour({Item::bad1}, Colour::green);
}

}  // namespace vexle
