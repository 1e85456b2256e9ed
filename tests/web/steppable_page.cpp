// SPDX-License-Identifier: MIT
// The page for tests that must not depend on the clock or on luck: the real
// game with its random generator seeded from the page's address (?seed=N),
// and no ticker of its own: the test steps it with vexle_step(N), which plays
// N ticks and draws the field.
#include <emscripten.h>

#include <cstdint>

#include "seeded_random.h"
#include "windows/webpage.h"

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

int main() {
    static vexle::SeededRandom random(seedFromAddress());
    vexle::runPage(random, true);
}
