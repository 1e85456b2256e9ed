// Saves two tables in turn, over and over, until it is killed.

#include <cstdio>

#include "scores/scorefile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: score_writer FILE\n");
        return 2;
    }
    const vexle::ScoreFile file(argv[1]);
    vexle::ScoreTable first;
    vexle::ScoreTable second;
    for (std::size_t n = 0; n < vexle::slotCount; ++n) {
        const int score = static_cast<int>(1000 - 10 * n);
        first[n] = {vexle::makeScoreText(score), vexle::makeWhenText({2026, 1, 1, 1, 1}),
                    vexle::makeWhoText("First")};
        second[n] = {vexle::makeScoreText(score + 1), vexle::makeWhenText({2026, 2, 2, 22, 2}),
                     vexle::makeWhoText("Second")};
    }
    for (;;) {
        if (file.save(first) || file.save(second)) {
            return 1;
        }
    }
}
