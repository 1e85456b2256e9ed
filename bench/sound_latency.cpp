// Time from a shot to the first audible sample of its cue, through SDL's disk
// driver, which writes the mixed output to a file at the pace a sound card
// would play it, 512 frames (11.6 ms) a write, through a 4096-byte stdio buffer:
// the file grows two writes at a time, with one more mixed buffer still held
// back. Each shot is fired just after the file grows. The figure is the time
// play() takes plus the audio ahead of the cue's first sample louder than
// -40 dB in the file: that counts the held-back buffer, which stands for the
// buffer a sound card would still be playing when the shot comes.

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound.h"

namespace {

constexpr double framesPerMs = 44.1;
constexpr int bytesPerFrame = 4;  // 16-bit stereo
constexpr int audible = 328;      // -40 dB of full scale

long fileSize(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

long firstAudibleFrame(const std::string& path, long fromByte) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(fromByte);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<short>((bytes[i] & 0xFF) | (bytes[i + 1] << 8));
        if (std::abs(sample) > audible) {
            return static_cast<long>(i) / bytesPerFrame;
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_latency WAV-FILE\n");
        return 2;
    }
    const std::string output = "sound_latency.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    vexle::SoundPlayer sound;
    sound.open();
    if (!sound.isOpen()) {
        std::fprintf(stderr, "no audio\n");
        return 1;
    }
    std::vector<double> latencies;
    for (int shot = 0; shot < 20; ++shot) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300 + 7 * shot));
        const long stale = fileSize(output);
        while (fileSize(output) == stale) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const long before = fileSize(output);
        const auto start = std::chrono::steady_clock::now();
        sound.play(argv[1]);
        const double callMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long frame = firstAudibleFrame(output, before);
        if (frame < 0) {
            std::fprintf(stderr, "the cue was not heard\n");
            return 1;
        }
        latencies.push_back(callMs + static_cast<double>(frame) / framesPerMs);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("shots %zu  shot to first audible sample, ms: median %.1f  max %.1f\n",
                latencies.size(), latencies[latencies.size() / 2], latencies.back());
    std::remove(output.c_str());
    return 0;
}
