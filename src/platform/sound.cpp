#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vexle {
namespace {

constexpr int sampleRate = 22050;
constexpr int bufferFrames = 512;  // about 23 ms at 22050 Hz, so a cue starts at once
constexpr int channelCount = 16;

}  // namespace

SoundPlayer::~SoundPlayer() {
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunkOnChannel_) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::open() {
    if (open_) {
        return;
    }
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which this game never reads, and the game would not end when told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(channelCount);
    chunkOnChannel_.assign(channelCount, nullptr);
    open_ = true;
}

void SoundPlayer::play(const std::string& wavFile) {
    if (!open_) {
        return;
    }
    freeFinishedChunks();
    Mix_Chunk* chunk = Mix_LoadWAV(wavFile.c_str());
    if (chunk == nullptr) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= channelCount) {
        Mix_FreeChunk(chunk);
        return;
    }
    chunkOnChannel_[static_cast<std::size_t>(channel)] = chunk;
}

void SoundPlayer::freeFinishedChunks() {
    for (int channel = 0; channel < channelCount; ++channel) {
        Mix_Chunk*& chunk = chunkOnChannel_[static_cast<std::size_t>(channel)];
        if (chunk != nullptr && Mix_Playing(channel) == 0) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    }
}

}  // namespace vexle
