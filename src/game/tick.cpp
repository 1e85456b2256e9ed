// SPDX-License-Identifier: MIT
// One firing of the ticker: figures come out when their delays run out, the
// runners run, stays and the leader's fuse count down, the pace swings, and an
// old message is wiped.

#include "common/numbers.h"
#include "game/playfield.h"

namespace vexle {
namespace {

constexpr int runnerStep = 75;
constexpr int frameCount = 5;
constexpr int fastestTickms = 50;   // below this the pace turns slower
constexpr int slowestTickms = 200;  // above this the pace turns faster
constexpr int messageTicks = 5;

// Counts a delay down; true once it has run out and the figure is out.
bool countDown(float& wait, float step) {
    if (wait > 0) {
        wait -= step;
    }
    return wait <= 0;
}

Item frame(Item first, int number) {
    return static_cast<Item>(static_cast<int>(first) + number - 1);
}

std::int16_t nextFrame(std::int16_t current) {
    return static_cast<std::int16_t>(current + 1 > frameCount ? 1 : current + 1);
}

}  // namespace

void Playfield::tick() {
    if (frozen()) {
        return;
    }
    if (turnBeforeEnd()) {
        gameover();
        ageMessage();
    }
}

// A tick's steps, but for the end of a game the leader's shot calls: the
// figures, the pace and the message's age, or when the leader shoots, only
// the figures before him (true).
bool Playfield::turnBeforeEnd() {
    if (s_.playing) {
        if (figuresTurn()) {
            return true;
        }
        speedSwing();
    }
    ageMessage();
    return false;
}

// Steps the seven figures; true when the leader shot, which skips the rest.
bool Playfield::figuresTurn() {
    auto comesOut = [this](float& wait, float step, Item figure) {
        if (!countDown(wait, step)) {
            return false;
        }
        screen_.setVisible({figure}, true);
        return true;
    };
    if (comesOut(s_.rwait, 5, Item::badr)) {
        runner();
    }
    if (comesOut(s_.lwait, 5, Item::badl)) {
        runnerl();
    }
    if (comesOut(s_.wait0, 2, Item::bad0)) {
        showbad0();
    }
    if (comesOut(s_.wait1, 1, Item::bad1) && showbad1()) {
        return true;
    }
    if (comesOut(s_.wait2, 3, Item::bad2)) {
        showbad2();
    }
    if (comesOut(s_.waitpolice, 3, Item::POLICE)) {
        showpolice();
    }
    if (comesOut(s_.waitlady, 2, Item::momma)) {
        showlady();
    }
    return false;
}

void Playfield::runner() {
    if (s_.rend > s_.rleft) {
        s_.rleft += runnerStep;
        screen_.setPicture({Item::badr}, {frame(Item::badr1, s_.rframe)});
        s_.rframe = nextFrame(s_.rframe);
        screen_.moveTo({Item::badr}, static_cast<int>(s_.rleft), static_cast<int>(s_.rtop));
    }
    if (s_.rleft > s_.rend) {
        SETRR();
    }
}

void Playfield::runnerl() {
    if (s_.lleft > s_.lend) {
        s_.lleft -= runnerStep;
        screen_.setPicture({Item::badl}, {frame(Item::badl1, s_.lframe)});
        s_.lframe = nextFrame(s_.lframe);
        screen_.moveTo({Item::badl}, static_cast<int>(s_.lleft), static_cast<int>(s_.ltop));
    }
    if (s_.lleft < s_.lend) {
        setrl();
    }
}

void Playfield::countDownStay(std::int16_t& life, void (Playfield::*rearm)()) {
    --life;
    if (life <= 0) {
        (this->*rearm)();
    }
}

void Playfield::showbad0() { countDownStay(s_.life0, &Playfield::SETBAD0); }
void Playfield::showbad2() { countDownStay(s_.life2, &Playfield::setbad2); }
void Playfield::showpolice() { countDownStay(s_.lifepolice, &Playfield::setpolice); }
void Playfield::showlady() { countDownStay(s_.lifelady, &Playfield::setlady); }

// The leader's fuse; true when he shoots, which ends the game.
bool Playfield::showbad1() {
    --s_.fuse1;
    if (s_.fuse1 > 0) {
        return false;
    }
    cue(Cue::leaderShoots);
    screen_.setBackColour({Item::bad1}, Colour::lightRed);
    screen_.setCaption({Item::stat4}, "He shot you!");
    screen_.setBackColour({Item::stat4}, Colour::lightRed);
    return true;
}

void Playfield::speedSwing() {
    if (s_.tickms > slowestTickms) {
        s_.tickstep = -5;
    }
    if (s_.tickms < fastestTickms) {
        s_.tickstep = 5;
    }
    s_.tickms = static_cast<std::int32_t>(roundeven(static_cast<double>(s_.tickms) + s_.tickstep));
    screen_.setTickerInterval(s_.tickms);
}

void Playfield::ageMessage() {
    if (s_.msgage >= messageTicks) {
        screen_.setCaption({Item::stat3}, "");
        screen_.setBackColour({Item::stat3}, Colour::buttonFace);
        s_.msgage = 0;
    }
    s_.msgage += 1;
}

}  // namespace vexle
