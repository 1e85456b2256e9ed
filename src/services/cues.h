// SPDX-License-Identifier: MIT
// The four sound cues and the WAV files, in the working directory, that hold them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vexle {

enum class Cue : std::uint8_t {
    hit,           // any figure hit, villain or not
    miss,          // any miss
    lastMiss,      // the miss that used the last shot, after the miss
    leaderShoots,  // the leader's fuse ran out
};

inline constexpr std::array allCues{Cue::hit, Cue::miss, Cue::lastMiss, Cue::leaderShoots};

constexpr std::string_view cueFile(Cue cue) {
    switch (cue) {
        case Cue::hit:
            return "stehit.wav";
        case Cue::miss:
            return "shoo.wav";
        case Cue::lastMiss:
            return "rarn.wav";
        case Cue::leaderShoots:
            return "machgun.wav";
    }
    return {};
}

}  // namespace vexle
