// SPDX-License-Identifier: MIT
// Any bytes at all as a cue file: the reader must either refuse them with a
// reason or hand back a well-formed sound, and converting that sound for a
// device must keep within its limit. The sanitizers stop on any read past the
// bytes given.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "desktop/wavfile.h"

using namespace vexle;

namespace {

void require(bool holds, const char* why) {
    if (!holds) {
        std::fprintf(stderr, "WAV reader check failed: %s\n", why);
        __builtin_trap();
    }
}

constexpr std::size_t largestData = 1 << 16;
constexpr std::size_t largestConverted = 1 << 22;

void checkConverted(const PcmSound& sound, int rate, int channels) {
    const auto converted = convertForDevice(sound, rate, channels, largestConverted);
    if (!converted) {
        return;
    }
    require(!converted->empty(), "a sound converted to nothing");
    require(converted->size() * 2 <= largestConverted, "a conversion grew past its limit");
    require(converted->size() % std::size_t(channels) == 0, "a converted frame is cut");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WavReading reading = readWav(std::span(data, size), largestData);
    if (!reading.sound) {
        require(!reading.whyNot.empty(), "a file refused without a reason");
        return 0;
    }
    const PcmSound& sound = *reading.sound;
    require(sound.channels == 1 || sound.channels == 2, "a sound of other than 1 or 2 channels");
    require(sound.sampleRate >= lowestSampleRate && sound.sampleRate <= highestSampleRate,
            "a sample rate out of range");
    require(!sound.samples.empty(), "a sound without samples");
    require(sound.samples.size() % std::size_t(sound.channels) == 0, "a frame is cut");
    require(sound.samples.size() <= largestData, "more samples than the data may hold");
    checkConverted(sound, 44100, 2);
    checkConverted(sound, 22050, 1);
    checkConverted(sound, 48000, 6);
    return 0;
}
