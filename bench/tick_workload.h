// SPDX-License-Identifier: MIT
// The tick figure's workload, compiled alike for the desktop (bench/tick_rules.cpp)
// and for the page (tests/web/steppable_page.cpp): a seeded game of the real
// rules, behind a screen that does nothing, played tick after tick with the
// leader shot before he shoots, so the game never ends and no dialog opens.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/playfield.h"
#include "services/services.h"
#include "scores/scorefile.h"

namespace vexle::bench {

// The game's own draws from a seed (as tests/seeded_random.h gives them),
// written out here so the workload needs nothing but the rules: both builds
// play the very same game from the same seed.
class SeededDraws : public RandomSource {
public:
    explicit SeededDraws(std::uint32_t seed) : generator_(seed) {}
    void seedFromClock() override {}
    float draw() override { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

private:
    std::mt19937 generator_;
};

class StillClock : public Clock {
public:
    ClockTime now() override { return {}; }
};

// A screen with the sound box cleared, so no cue is asked for.
class QuietScreen : public Services {
public:
    void setVisible(const ItemRef&, bool) override {}
    void moveTo(const ItemRef&, int, int) override {}
    void setPicture(const ItemRef&, const ItemRef&) override {}
    void setBackColour(const ItemRef&, Colour) override {}
    void setCaption(const ItemRef&, const std::string&) override {}
    void setEnabled(const ItemRef&, bool) override {}
    Check checkValue(const ItemRef&) override { return Check::cleared; }
    void setCheckValue(const ItemRef&, Check) override {}
    void setTickerInterval(int) override {}
    Answer messageBox(const std::string&, Buttons, const std::string&) override {
        return Answer::ok;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         EntryLimit) override {
        return {};
    }
    void playSound(Cue) override {}
};

inline constexpr std::uint32_t workloadSeed = 20;

// One game of `ticks` ticks; false if it ended.
inline bool playTicks(const ScoreFile& scores, int ticks) {
    QuietScreen screen;
    SeededDraws random(workloadSeed);
    StillClock clock;
    Playfield field(screen, random, clock, scores);
    field.load();
    field.playit();
    for (int i = 0; i < ticks; ++i) {
        field.tick();
        if (field.state().fuse1 <= 2) {
            field.click({Item::bad1});
        }
    }
    return field.state().playing;
}

// Gives the nanoseconds per tick of each of `rounds` rounds, each timed by
// `nowMilliseconds` over `games` fresh games of `ticks` ticks (a round long
// enough for a browser's coarse clock); nothing if a game ended after all,
// which would leave the figure meaningless.
template <typename Now>
std::vector<double> tickRounds(const ScoreFile& scores, int rounds, int games, int ticks,
                               Now nowMilliseconds) {
    std::vector<double> nanosecondsPerTick;
    for (int round = 0; round < rounds; ++round) {
        const double start = nowMilliseconds();
        for (int game = 0; game < games; ++game) {
            if (!playTicks(scores, ticks)) {
                return {};
            }
        }
        nanosecondsPerTick.push_back((nowMilliseconds() - start) * 1e6 / (double(games) * ticks));
    }
    return nanosecondsPerTick;
}

}  // namespace vexle::bench
