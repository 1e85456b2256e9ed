// A playfield on the recording fake, with its score file in a fresh folder.
#pragma once

#include <QTemporaryDir>
#include <initializer_list>

#include "fake_services.h"
#include "game/playfield.h"
#include "scores/scorefile.h"

namespace vexle::testing {

inline constexpr float justUnderOne = 0.99999994f;  // the largest float below 1

struct GameFixture {
    QTemporaryDir folder;
    FakeServices screen;
    ScriptedRandom random;
    FixedClock clock;
    ScoreFile scores{folder.filePath("vexle.dat").toStdString()};
    Playfield field{screen, random, clock, scores};

    GameFixture() { field.load(); }

    void script(std::initializer_list<float> draws) { random.draws.assign(draws); }
    void scriptRepeated(float draw, int count) { random.draws.assign(count, draw); }

    // A game started with every draw the same.
    void playWithDraws(float draw) {
        scriptRepeated(draw, playDrawCount);
        field.playit();
    }

    static constexpr int playDrawCount = 80;
};

}  // namespace vexle::testing
