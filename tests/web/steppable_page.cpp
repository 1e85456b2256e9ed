// SPDX-License-Identifier: MIT
// The page for tests that must not depend on the clock or on luck: the real
// game with its random generator seeded from the page's address (?seed=N),
// and no ticker of its own: the test steps it with vexle_step(N), which plays
// N ticks and draws the field. It also carries the tick figure's workload
// (bench/web_figures.sh), timed in the page: vexle_tick_rules(GAMES, TICKS).
#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "web/webstore.h"
#include "seeded_random.h"
#include "tick_workload.h"
#include "web/webpage.h"

namespace {

EM_JS(std::uint32_t, seedFromAddress, (),
      { return Number(new URLSearchParams(location.search).get("seed")) >>> 0; });

}  // namespace

extern "C" void vexle_tick();

extern "C" EMSCRIPTEN_KEEPALIVE void vexle_step(int count) {
    for (int i = 0; i < count; ++i) {
        vexle_tick();
    }
}

// Nanoseconds per tick of one round (GAMES games of TICKS ticks) of the
// workload the desktop's bench/tick_rules plays; 0 if a game ended.
extern "C" EMSCRIPTEN_KEEPALIVE double vexle_tick_rules(int games, int ticks) {
    static const vexle::ScoreFile scores(std::make_shared<vexle::WebStore>());
    const auto perTick = vexle::bench::tickRounds(scores, 1, games, ticks, emscripten_get_now);
    return perTick.empty() ? 0 : perTick.front();
}

int main() {
    static vexle::SeededRandom random(seedFromAddress());
    vexle::runPage(random, true);
}
