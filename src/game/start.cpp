// SPDX-License-Identifier: MIT
// Starting a game: scattering the scenery and arming the seven figures. The
// figure routines are also how a figure is re-armed after its turn or a hit.

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "game/playfield.h"

namespace vexle {
namespace {

// Draws random places, waits and stays through r() and keeps the timers in the shared state, which
// the ticker counts down. Scenery shows at once, while a figure is armed hidden and comes out when
// its wait is used up.
constexpr int fieldHeight = 4500;
constexpr int figureLeftSpan = 4000;
constexpr int figureLeftBase = 50;
constexpr int runLength = 2500;
constexpr int leaderShortest = 25;

// For r from 0 up to but not including 1 the result runs from base to base + span - 1: span 4000,
// base 50 and r 0.5 give 2050.
int twipsWithin(float r, int span, int base) {
    return static_cast<int>(std::floor(static_cast<double>(span) * r + base));
}

}  // namespace

void Playfield::placeScenery(Item element, int count, int leftSpan, int leftBase) {
    for (int i = 0; i < count; ++i) {
        // The top is drawn before the left; swapping them changes the layout a given random
        // sequence produces.
        const int top = twipsWithin(r(), fieldHeight, 1);
        const int left = twipsWithin(r(), leftSpan, leftBase);
        screen_.moveTo({element, i}, left, top);
        screen_.setVisible({element, i}, true);
    }
}

void Playfield::setree() { placeScenery(Item::Picture1, treeCount, 5500, 5); }
void Playfield::sethouse() { placeScenery(Item::house, houseCount, 4500, 50); }
void Playfield::setstone() { placeScenery(Item::stone, stoneCount, 4500, 50); }

void Playfield::placeFigure(Item figure) {
    const int top = twipsWithin(r(), fieldHeight, 1);
    const int left = twipsWithin(r(), figureLeftSpan, figureLeftBase);
    screen_.moveTo({figure}, left, top);
}

void Playfield::armStill(Item figure, float& wait, std::int16_t& life, int waitSpan, int lifeSpan) {
    placeFigure(figure);
    wait = static_cast<float>(waitSpan) * r();
    // A stay of 0 acts like 1, because the countdown subtracts before it tests: the figure is
    // re-armed on the very tick it comes out.
    life = static_cast<std::int16_t>(roundeven(static_cast<float>(lifeSpan) * r()));
    screen_.setVisible({figure}, false);
}

void Playfield::SETBAD0() { armStill(Item::bad0, s_.wait0, s_.life0, 150, 25); }
void Playfield::setbad2() { armStill(Item::bad2, s_.wait2, s_.life2, 150, 25); }
void Playfield::setpolice() { armStill(Item::POLICE, s_.waitpolice, s_.lifepolice, 150, 25); }
void Playfield::setlady() { armStill(Item::momma, s_.waitlady, s_.lifelady, 200, 30); }

// The leader waits at least 25 ticks, and his fuse, raised the same way, is
// therefore always 25.
void Playfield::setbad1() {
    placeFigure(Item::bad1);
    s_.wait1 = std::max<float>(150 * r(), leaderShortest);
    s_.fuse1 = static_cast<std::int16_t>(std::max<long>(roundeven(25 * r()), leaderShortest));
    screen_.setVisible({Item::bad1}, false);
}

void Playfield::SETRR() {
    s_.rtop = static_cast<float>(twipsWithin(r(), fieldHeight, 1));
    s_.rleft = static_cast<float>(twipsWithin(r(), figureLeftSpan, figureLeftBase));
    s_.rframe = 1;
    screen_.moveTo({Item::badr}, static_cast<int>(s_.rleft), static_cast<int>(s_.rtop));
    // From 2000 the run ends at 4500, and 34 steps of 75 take him to 4550, past the end, where
    // runner() re-arms him. Landing exactly on the end would neither move nor re-arm him, so
    // runLength must not be a multiple of the step.
    s_.rend = std::min<float>(s_.rleft + runLength, 6800);
    s_.rwait = 100 * r();
    screen_.setVisible({Item::badr}, false);
}

void Playfield::setrl() {
    s_.ltop = static_cast<float>(twipsWithin(r(), fieldHeight, 1));
    // Starting a whole run further right leaves room to run left, so the end stays at 50 or more.
    s_.lleft = static_cast<float>(twipsWithin(r(), figureLeftSpan, figureLeftBase) + runLength);
    s_.lframe = 1;
    screen_.moveTo({Item::badl}, static_cast<int>(s_.lleft), static_cast<int>(s_.ltop));
    s_.lend = std::max<float>(s_.lleft - runLength, 0);
    s_.lwait = 150 * r();
    screen_.setVisible({Item::badl}, false);
}

void Playfield::playit() {
    setree();
    sethouse();
    setstone();
    SETBAD0();
    setbad1();
    setbad2();
    setpolice();
    setlady();
    SETRR();
    setrl();
    s_.score = 0;
    s_.shots = startingShots;
    s_.tickms = startingTickms;
    s_.tickstep = 5;
    screen_.setTickerInterval(startingTickms);
    screen_.setEnabled({Item::Playit}, false);
    showShots();
    showScore();
    // Until this is set, ticks leave the figures alone and a click on the background costs no
    // shot.
    s_.playing = true;
}

}  // namespace vexle
