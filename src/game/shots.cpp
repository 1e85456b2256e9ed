// SPDX-License-Identifier: MIT
// Shots: every press on the playfield is a hit, a penalty or a miss.

#include "common/numbers.h"
#include "game/playfield.h"

namespace vexle {

void Playfield::click(ItemRef item) {
    if (frozen()) {
        return;
    }
    switch (item.item) {
        case Item::badr:
            return rightRunnerHit();
        case Item::badl:
            return leftRunnerHit();
        case Item::bad0:
        case Item::bad2:
        case Item::bad1:
            return villainHit(item.item);
        case Item::momma:
        case Item::POLICE:
            return penaltyHit(item.item);
        case Item::house:
        case Item::Picture1:
        case Item::stone:
            return miss();
        case Item::background:
            if (s_.playing) {
                miss();
            }
            return;
        default:
            return;  // labels, buttons and the sound box are no shots
    }
}

void Playfield::gotHim() { showMessage("Got Him!", Colour::lightMagenta); }

void Playfield::villainHit(Item figure) {
    cue(Cue::hit);
    if (s_.shots < 0) {
        screen_.setEnabled({Item::Playit}, true);
    }
    if (s_.shots > 0) {
        figure == Item::bad0 ? SETBAD0() : figure == Item::bad2 ? setbad2() : setbad1();
    }
    addToScore(figure == Item::bad1 ? 10 : 5);
    showScore();
    gotHim();
}

void Playfield::rightRunnerHit() {
    cue(Cue::hit);
    if (s_.shots == 0) {
        gameover();  // and the point still counts afterwards
    }
    if (s_.shots > 0) {
        SETRR();
    }
    addToScore(1);
    showScore();
    gotHim();
}

void Playfield::leftRunnerHit() {
    cue(Cue::hit);
    if (s_.shots > 0) {
        setrl();
    }
    addToScore(1);
    showScore();
    gotHim();
}

void Playfield::penaltyHit(Item figure) {
    const bool lady = figure == Item::momma;
    cue(Cue::hit);
    if (s_.shots < 0) {
        screen_.setEnabled({Item::Playit}, true);
    }
    if (s_.shots > 0) {
        lady ? setlady() : setpolice();
    }
    s_.shots -= 1;
    s_.score = 0;
    showScore();
    showShots();
    showMessage(lady ? "Shot lady!" : "Shot Policeman!", Colour::lightRed);
}

// Only the miss that uses exactly the last shot ends the game: after a penalty
// at one shot the game goes on below zero.
void Playfield::miss() {
    cue(Cue::miss);
    showMessage("Missed!", Colour::yellow);
    s_.shots -= 1;
    showShots();
    if (s_.shots != 0) {
        return;
    }
    screen_.setCaption({Item::stat4}, "Out of shots.");
    screen_.setBackColour({Item::stat4}, Colour::lightCyan);
    cue(Cue::lastMiss);
    gameover();
}

}  // namespace vexle
