// SPDX-License-Identifier: MIT
// A table of cue files, each a kind the game's WAV reader must play or refuse:
// every accepted format, every refused kind, the low-rate 8-bit and ADPCM
// files that crashed the system's own WAV loader, and other sounds named
// .wav. Made here, byte by byte, for the reader's tests, its fuzzer's seeds
// and the end-to-end test of a game with hostile cues.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexle::wavcases {

struct WavCase {
    std::string name;  // the file is NAME.wav
    std::vector<std::uint8_t> bytes;
    bool plays = false;
    // When it plays: what the reader must find.
    int sampleRate = 0;
    int channels = 0;
    std::size_t frames = 0;
    // When it does not: a piece of the reason the player is told.
    std::string why;
};

std::vector<WavCase> allCases();

}  // namespace vexle::wavcases
