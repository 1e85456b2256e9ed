// SPDX-License-Identifier: MIT
// The rules' tick on the desktop, for the page's figure to be read against
// (bench/web_figures.sh): the workload of tick_workload.h, the page's own.
// Usage: tick_rules [ROUNDS [GAMES [TICKS]]]   prints each round's nanoseconds
// per tick and their median; a round is GAMES games of TICKS ticks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "desktop/tablefile.h"
#include "tick_workload.h"

namespace {

double nowMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    const int games = argc > 2 ? std::atoi(argv[2]) : 50;
    const int ticks = argc > 3 ? std::atoi(argv[3]) : 10000;
    if (rounds < 1 || games < 1 || ticks < 1) {
        std::fprintf(stderr, "usage: tick_rules [ROUNDS [GAMES [TICKS]]]\n");
        return 2;
    }
    // No game of the workload ends, so the table is never read or written.
    const vexle::ScoreFile scores = vexle::fileScores("/nonexistent/vexle.dat");
    auto perTick = vexle::bench::tickRounds(scores, rounds, games, ticks, nowMilliseconds);
    if (perTick.empty()) {
        std::fprintf(stderr, "tick_rules: the game ended during the workload\n");
        return 1;
    }
    for (const double ns : perTick) {
        std::printf("round %.1f ns/tick\n", ns);
    }
    std::nth_element(perTick.begin(), perTick.begin() + perTick.size() / 2, perTick.end());
    std::printf("median %.1f ns/tick\n", perTick[perTick.size() / 2]);
}
