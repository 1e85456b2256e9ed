// SPDX-License-Identifier: MIT
// Time from a shot to the first audible sample of its cue, twenty shots, with
// a game running (the device open, the cues converted), as the game plays them.
//
// sound_latency WAV-FILE: through SDL's disk driver, which writes the mixed
// output to a file at the pace a sound card would play it, 512 frames (11.6 ms)
// a write, through a 4096-byte stdio buffer: the file grows two writes at a
// time, with one more mixed buffer still held back. Each shot is fired just
// after the file grows. The figure is the audio ahead of the cue's first sample
// louder than -40 dB in the file, plus the time play() takes: that counts the
// held-back buffer, which stands for the buffer a sound card would still be
// playing when the shot comes.
//
// parec --raw --latency-msec=2 -d @DEFAULT_MONITOR@ | sound_latency --pulse WAV-FILE:
// through the PulseAudio server the environment names, reading the recording
// of its default sink's monitor (44.1 kHz 16-bit stereo) on stdin. The
// figure is the time from the shot to the arrival, at the recorder, of the
// block holding the first audible sample: the server's and the recorder's own
// buffering are counted too, so the sound leaves the server sooner than that.
// With --after-silence each shot comes after the silence that closes the
// device within a game, so each cue opens it first.

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/sound.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr double framesPerMs = 44.1;
constexpr int bytesPerFrame = 4;  // 16-bit stereo
constexpr int audible = 328;      // -40 dB of full scale
constexpr int shotCount = 20;
// --after-silence: fewer shots, each after the silence that closes the device
// within a game, so each cue opens it first.
constexpr int silentShotCount = 6;
constexpr int silenceMs = 5500;

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

bool isAudible(const char* bytes) {
    const auto sample = static_cast<short>((bytes[0] & 0xFF) | (bytes[1] << 8));
    return std::abs(sample) > audible;
}

long fileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

long firstAudibleFrame(const std::string& path, long fromByte) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(fromByte);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (isAudible(&bytes[i])) {
            return static_cast<long>(i) / bytesPerFrame;
        }
    }
    return -1;
}

bool startGame(vexle::SoundPlayer& sound) {
    sound.open();
    sound.setGameRunning(true);
    const auto start = SteadyClock::now();
    while (!sound.isDeviceOpen() && msSince(start) < 5000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sound.isDeviceOpen();
}

std::optional<double> diskShot(vexle::SoundPlayer& sound, const std::string& output,
                               const char* wav) {
    const long stale = fileSize(output);
    while (fileSize(output) == stale) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const long before = fileSize(output);
    const auto shot = SteadyClock::now();
    sound.play(wav);
    const double callMs = msSince(shot);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long frame = firstAudibleFrame(output, before);
    if (frame < 0) {
        return std::nullopt;
    }
    return callMs + static_cast<double>(frame) / framesPerMs;
}

// Reads the recording of the server's monitor and notes when the first
// audible block after each shot arrives.
class Recorder {
public:
    void start() {
        reader_ = std::thread([this] { read(); });
        reader_.detach();  // blocked in a read until the program ends
    }
    void armAfter(SteadyClock::time_point shot) {
        std::lock_guard lock(mutex_);
        armedAt_ = shot;
        heardAt_.reset();
    }
    std::optional<SteadyClock::time_point> heardAt() {
        std::lock_guard lock(mutex_);
        return heardAt_;
    }
    // The monitor's first second or two comes in fits while the server
    // settles on its latency: the shots wait until it flows evenly.
    void waitUntilSettled() {
        while (bytesRead_ < settleBytes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    void read() {
        char block[256];
        while (std::fread(block, 1, sizeof block, stdin) == sizeof block) {
            const auto now = SteadyClock::now();
            bool loud = false;
            for (std::size_t i = 0; i + 1 < sizeof block && !loud; i += 2) {
                loud = isAudible(&block[i]);
            }
            bytesRead_ += sizeof block;
            std::lock_guard lock(mutex_);
            if (loud && armedAt_ && !heardAt_ && now > *armedAt_) {
                heardAt_ = now;
            }
        }
    }

    static constexpr long settleBytes = 3 * 44100 * bytesPerFrame;
    std::thread reader_;
    std::atomic<long> bytesRead_{0};
    std::mutex mutex_;
    std::optional<SteadyClock::time_point> armedAt_;
    std::optional<SteadyClock::time_point> heardAt_;
};

std::optional<double> pulseShot(vexle::SoundPlayer& sound, Recorder& recorder, const char* wav) {
    const auto shot = SteadyClock::now();
    recorder.armAfter(shot);
    sound.play(wav);
    while (!recorder.heardAt() && msSince(shot) < 1000) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto heard = recorder.heardAt();
    if (!heard) {
        return std::nullopt;
    }
    return std::chrono::duration<double, std::milli>(*heard - shot).count();
}

int report(std::vector<double> latencies, int opened) {
    std::sort(latencies.begin(), latencies.end());
    std::printf(
        "shots %zu  shot to first audible sample, ms: median %.1f  max %.1f  "
        "(device opened %d time(s))\n",
        latencies.size(), latencies[latencies.size() / 2], latencies.back(), opened);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> options(argv + 1, argv + std::max(argc - 1, 1));
    const auto given = [&](const char* option) {
        return std::find(options.begin(), options.end(), option) != options.end();
    };
    const bool pulse = given("--pulse");
    const bool afterSilence = given("--after-silence");
    // The disk driver's file only grows while the device is open: the shots
    // after silence are timed through the server only.
    if (argc < 2 || options.size() != std::size_t{pulse} + afterSilence ||
        (afterSilence && !pulse)) {
        std::fprintf(stderr, "usage: sound_latency [--pulse [--after-silence]] WAV-FILE\n");
        return 2;
    }
    const char* wav = argv[argc - 1];
    const std::string output = "sound_latency.raw";
    setenv("SDL_AUDIODRIVER", pulse ? "pulseaudio" : "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Its thread reads until the program ends, so it is never destroyed.
    Recorder& recorder = *new Recorder;
    if (pulse) {
        recorder.start();
        recorder.waitUntilSettled();
    }
    vexle::SoundPlayer sound;
    if (!startGame(sound)) {
        std::fprintf(stderr, "no audio\n");
        return 1;
    }
    std::vector<double> latencies;
    const int shots = afterSilence ? silentShotCount : shotCount;
    for (int shot = 0; shot < shots; ++shot) {
        const int pause = afterSilence ? silenceMs : (shot == 0 ? 1000 : 300);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause + 7 * shot));
        const auto latency = pulse ? pulseShot(sound, recorder, wav) : diskShot(sound, output, wav);
        if (!latency) {
            std::fprintf(stderr, "the cue of shot %d was not heard\n", shot + 1);
            return 1;
        }
        latencies.push_back(*latency);
    }
    std::remove(output.c_str());
    return report(latencies, sound.devicesOpened());
}
