// SPDX-License-Identifier: MIT
// One tick on the real main window (offscreen), with every figure out or
// re-armed in each tick: all draws 0 give delays and stays of 0, so each still
// figure shows, counts down and re-arms in every tick and both runners run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "game/playfield.h"
#include "desktop/look.h"
#include "desktop/tablefile.h"
#include "desktop/mainwindow.h"

namespace {

class ZeroRandom : public vexle::RandomSource {
public:
    void seedFromClock() override {}
    float draw() override { return 0; }
};

class FixedClock : public vexle::Clock {
public:
    vexle::ClockTime now() override { return {}; }
};

void runTicks(benchmark::State& state, bool paint) {
    QTemporaryDir folder;
    const vexle::ScoreFile scores = vexle::fileScores(folder.filePath("vexle.dat").toStdString());
    ZeroRandom random;
    FixedClock clock;
    vexle::SoundPlayer sound;
    vexle::MainWindow window({scores, random, clock, sound});
    window.show();
    QApplication::processEvents();
    vexle::Playfield& field = window.playfield();
    field.playit();
    window.ticker().stop();
    for (auto _ : state) {
        field.tick();
        if (paint) {
            window.repaint();
        }
        if (field.state().fuse1 <= 2) {  // hit the leader before he shoots
            state.PauseTiming();
            field.click({vexle::Item::bad1});
            state.ResumeTiming();
        }
    }
    window.ticker().stop();
}

void BM_Tick(benchmark::State& state) { runTicks(state, false); }
void BM_TickAndRepaint(benchmark::State& state) { runTicks(state, true); }

BENCHMARK(BM_Tick)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TickAndRepaint)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vexle::installFontSubstitutes();
    QApplication::setFont(vexle::layoutFont("MS Sans Serif", 8, false));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
