// Sound cues through SDL2_mixer. The library is loaded and the audio device
// opened on a thread of its own once the window is on screen, so neither slows
// the start. Each cue is read from its WAV file in the working directory when
// it is played, so a file replaced while the game runs is the one heard.
// Without an audio device, or with a missing or broken file, a cue is silence.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace vexle {

class SoundPlayer {
public:
    SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // Starts loading and opening; cues asked for before it is done are silence.
    void openInBackground();
    // The same, waiting until it is done.
    void open();
    // Starts the cue and returns at once; cues may overlap.
    void play(const std::string& wavFile);
    bool isOpen() const { return open_.load(std::memory_order_acquire); }

private:
    struct Library;

    void load();
    void freeFinishedChunks();

    std::unique_ptr<Library> library_;
    std::thread opener_;
    std::atomic<bool> open_{false};
    std::vector<Mix_Chunk*> chunkOnChannel_;
};

}  // namespace vexle
