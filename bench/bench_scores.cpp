// SPDX-License-Identifier: MIT
// The score file's share of a game: loading the table, and the end of a game
// that enters a score and saves all ten records (on the disk of the build
// folder, so the figure includes making the save durable).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/playfield.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"

namespace {

// Answers every dialog at once, as a player who types "Ann" would.
class NoScreen : public vexle::Services {
public:
    void setVisible(vexle::ItemRef, bool) override {}
    void moveTo(vexle::ItemRef, int, int) override {}
    void setPicture(vexle::ItemRef, vexle::ItemRef) override {}
    void setBackColour(vexle::ItemRef, vexle::Colour) override {}
    void setCaption(vexle::ItemRef, const std::string&) override {}
    void setEnabled(vexle::ItemRef, bool) override {}
    vexle::Check checkValue(vexle::ItemRef) override { return vexle::Check::cleared; }
    void setCheckValue(vexle::ItemRef, vexle::Check) override {}
    void setTickerInterval(int) override {}
    vexle::Answer messageBox(const std::string&, vexle::Buttons, const std::string&) override {
        return vexle::Answer::ok;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&,
                         vexle::EntryLimit) override {
        return "Ann";
    }
    void playSound(vexle::Cue) override {}
};

class HalfRandom : public vexle::RandomSource {
public:
    void seedFromClock() override {}
    float draw() override { return 0.5f; }
};

class FixedClock : public vexle::Clock {
public:
    vexle::ClockTime now() override { return {2026, 12, 13, 14, 35}; }
};

std::string freshScoreFile() {
    const auto folder = std::filesystem::current_path() / "bench-scores";
    std::filesystem::create_directories(folder);
    const auto path = folder / "vexle.dat";
    std::filesystem::remove(path);
    return path.string();
}

void BM_LoadTable(benchmark::State& state) {
    const vexle::ScoreFile scores = vexle::fileScores(freshScoreFile());
    vexle::ScoreTable table;
    for (std::size_t n = 0; n < table.size(); ++n) {
        table[n] = {vexle::makeScoreText(500 - static_cast<int>(n)), vexle::makeWhenText({}),
                    vexle::makeWhoText("Player")};
    }
    if (scores.save(table)) {
        state.SkipWithError("cannot write the score file");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(scores.load());
    }
}

// A score of 0 always earns a slot among stored zeros, so every end saves.
void BM_GameoverWithSave(benchmark::State& state) {
    const vexle::ScoreFile scores = vexle::fileScores(freshScoreFile());
    NoScreen screen;
    HalfRandom random;
    FixedClock clock;
    vexle::Playfield field(screen, random, clock, scores);
    field.load();
    field.playit();
    for (auto _ : state) {
        field.gameover();
    }
}

BENCHMARK(BM_LoadTable)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameoverWithSave)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
