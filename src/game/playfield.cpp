// SPDX-License-Identifier: MIT
// The playfield's start-up, the dialogs that freeze it, and what the rules share: messages, cues.
#include "game/playfield.h"

#include <algorithm>

#include "common/numbers.h"

namespace vexle {

// Only references are kept, so all four objects must outlive the playfield.
Playfield::Playfield(Services& screen, RandomSource& random, Clock& clock, const ScoreFile& scores)
    : screen_(screen), random_(random), clock_(clock), scores_(scores) {}

void Playfield::load() {
    random_.seedFromClock();
    s_.shots = 0;
    s_.score = 0;
    showShots();
    showScore();
    s_.playing = false;
    screen_.setCheckValue({Item::Check1}, Check::checked);
}

// A count rather than a flag: if dialogs overlap, the field stays frozen until the last one
// closes. click() ignores presses meanwhile.
Answer Playfield::frozenMessageBox(const std::string& text, Buttons buttons,
                                   const std::string& title) {
    ++dialogsOpen_;
    const Answer answer = screen_.messageBox(text, buttons, title);
    --dialogsOpen_;
    return answer;
}

std::string Playfield::frozenInputBox(const std::string& prompt, const std::string& title,
                                      EntryLimit limit) {
    ++dialogsOpen_;
    std::string answer = screen_.inputBox(prompt, title, "", limit);
    --dialogsOpen_;
    return answer;
}

// The blank from numtext shows: 25 gives "Shots- 25", and -1 after a penalty gives "Shots--1".
void Playfield::showShots() { screen_.setCaption({Item::stat}, "Shots-" + numtext(s_.shots)); }

void Playfield::showScore() { screen_.setCaption({Item::stat2}, "Score-" + numtext(s_.score)); }

void Playfield::showMessage(const std::string& text, Colour ground) {
    screen_.setBackColour({Item::stat3}, ground);
    screen_.setCaption({Item::stat3}, text);
    // Restarts the age, so a new message does not inherit that of the one it replaces.
    s_.msgage = 0;
}

// The box is asked at every cue, so unticking it silences the next one.
void Playfield::cue(Cue cue) {
    if (screen_.checkValue({Item::Check1}) == Check::checked) {
        screen_.playSound(cue);
    }
}

// The score is 16 bits: it stops at the top instead of wrapping round.
void Playfield::addToScore(int points) {
    // Added as int and capped before the cast; afterwards the sum could already have wrapped.
    s_.score = static_cast<std::int16_t>(std::min<int>(s_.score + points, highestScore));
}

}  // namespace vexle
