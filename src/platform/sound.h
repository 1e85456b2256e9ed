// Sound cues through SDL2_mixer: each cue is read from its WAV file in the
// working directory when it is played, so a file replaced while the game runs
// is the one heard. Without an audio device, or with a missing or broken file,
// a cue is silence.
#pragma once

#include <string>
#include <vector>

struct Mix_Chunk;

namespace vexle {

class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // Opens the audio device; costly, so the window calls it once it is on screen.
    void open();
    // Starts the cue and returns at once; cues may overlap.
    void play(const std::string& wavFile);
    bool isOpen() const { return open_; }

private:
    void freeFinishedChunks();

    bool open_ = false;
    std::vector<Mix_Chunk*> chunkOnChannel_;
};

}  // namespace vexle
