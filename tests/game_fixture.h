// SPDX-License-Identifier: MIT
// A playfield on the recording fake, with its score file in a fresh folder.
#pragma once

#include <QTemporaryDir>
#include <initializer_list>

#include "fake_services.h"
#include "game/playfield.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"

namespace vexle::testing {

inline constexpr float justUnderOne = 0.99999994f;  // the largest float below 1

// Where each figure's delay and stay fall among the draws of Play.
namespace draw {
inline constexpr int wait0 = 56, life0 = 57, wait1 = 60, fuse1 = 61, wait2 = 64, life2 = 65;
inline constexpr int waitpolice = 68, lifepolice = 69, waitlady = 72, lifelady = 73;
inline constexpr int rwait = 76, lwait = 79;
}  // namespace draw

struct GameFixture {
    QTemporaryDir folder;
    FakeServices screen;
    ScriptedRandom random;
    FixedClock clock;
    ScoreFile scores = fileScores(folder.filePath("vexle.dat").toStdString());
    Playfield field{screen, random, clock, scores};

    GameFixture() { field.load(); }

    void script(std::initializer_list<float> draws) { random.draws.assign(draws); }
    void scriptRepeated(float draw, int count) { random.draws.assign(count, draw); }

    // A game started with every draw the same.
    void playWithDraws(float draw) {
        scriptRepeated(draw, playDrawCount);
        field.playit();
    }

    // A game started with every draw `base` but the ones named.
    void playWith(float base, std::initializer_list<std::pair<int, float>> drawsAt) {
        scriptRepeated(base, playDrawCount);
        for (auto [at, value] : drawsAt) {
            random.draws[static_cast<std::size_t>(at)] = value;
        }
        field.playit();
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            field.tick();
        }
    }

    void clicks(ItemRef item, int count) {
        for (int i = 0; i < count; ++i) {
            field.click(item);
        }
    }

    static constexpr int playDrawCount = 80;
};

}  // namespace vexle::testing
