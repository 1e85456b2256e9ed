// SPDX-License-Identifier: MIT
// The game's own reader of its cue files: RIFF/WAVE holding 8- or 16-bit PCM,
// mono or stereo, at a sample rate a cue can have. Nothing else is read, so no
// decoder of any other kind of sound ever sees a file from the play folder.
// Plain C++: the sound thread uses it, and so do its tests and its fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexle {

inline constexpr int lowestSampleRate = 4000;
inline constexpr int highestSampleRate = 192000;

// A cue's sound: signed 16-bit samples, the channels of a frame side by side.
struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// The sound of a file, or why it has none (a short phrase for the player).
struct WavReading {
    std::optional<PcmSound> sound;
    std::string whyNot;
};

// Reads a whole file. Every chunk must lie inside it; the sound data may be
// at most `largestData` bytes.
WavReading readWav(std::span<const std::uint8_t> bytes, std::size_t largestData);

// The sound at the device's rate and channel count, or nothing when that
// would take more than `largestBytes`. Rates are matched by linear
// interpolation; a mono cue plays on every channel, a stereo one on the first
// two (both mixed into one on a mono device).
std::optional<std::vector<std::int16_t>> convertForDevice(const PcmSound& sound, int rate,
                                                          int channels, std::size_t largestBytes);

}  // namespace vexle
