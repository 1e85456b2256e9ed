/*
 * Plays WAV cues through SDL and SDL_mixer functions found at run time. The opener thread fills
 * the function table, opens the device and sizes the channel list, then sets open_ with release
 * order. play and the destructor test it with acquire order, so they touch that state only when it
 * is complete. Nothing locks the channel list after that, so play must not be called from two
 * threads at once. The player owns the chunks it has started and frees them once they are no
 * longer heard.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace vexle {
namespace {

constexpr int sampleRate = 44100;
constexpr int bufferFrames = 512;  // about 12 ms, so a cue starts at once
// Both the mixer's channel count and the length of chunkOnChannel_, so a channel number can index
// the list. With sixteen cues sounding, a further one is dropped.
constexpr int channelCount = 16;

// The function type is deduced from the pointer passed in, so the cast follows the SDL header's
// own declaration.
template <typename Function>
bool bind(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

// The few SDL and SDL_mixer calls the game makes, looked up when the library is
// loaded rather than linked, which would cost every start of the game.
struct SoundPlayer::Library {
    void* sdl = nullptr;
    void* mixer = nullptr;
    // decltype only names the type of each function, so no SDL symbol has to be linked.
    decltype(SDL_SetHint)* setHint = nullptr;
    decltype(SDL_InitSubSystem)* initSubSystem = nullptr;
    decltype(SDL_QuitSubSystem)* quitSubSystem = nullptr;
    decltype(SDL_RWFromFile)* rwFromFile = nullptr;
    decltype(SDL_TLSCleanup)* tlsCleanup = nullptr;
    decltype(Mix_OpenAudio)* openAudio = nullptr;
    decltype(Mix_CloseAudio)* closeAudio = nullptr;
    decltype(Mix_AllocateChannels)* allocateChannels = nullptr;
    decltype(Mix_LoadWAV_RW)* loadWav = nullptr;
    decltype(Mix_PlayChannelTimed)* playChannel = nullptr;
    decltype(Mix_Playing)* playing = nullptr;
    decltype(Mix_HaltChannel)* haltChannel = nullptr;
    decltype(Mix_FreeChunk)* freeChunk = nullptr;

    bool load() {
        // RTLD_NOW makes an unresolved function fail here instead of at the first cue.
        sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        mixer = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
        // The chain stops at the first missing function, leaving later pointers null, so none may
        // be called unless load returned true.
        return mixer && bind(sdl, "SDL_SetHint", setHint) &&
               bind(sdl, "SDL_InitSubSystem", initSubSystem) &&
               bind(sdl, "SDL_QuitSubSystem", quitSubSystem) &&
               bind(sdl, "SDL_RWFromFile", rwFromFile) && bind(sdl, "SDL_TLSCleanup", tlsCleanup) &&
               bind(mixer, "Mix_OpenAudio", openAudio) &&
               bind(mixer, "Mix_CloseAudio", closeAudio) &&
               bind(mixer, "Mix_AllocateChannels", allocateChannels) &&
               bind(mixer, "Mix_LoadWAV_RW", loadWav) &&
               bind(mixer, "Mix_PlayChannelTimed", playChannel) &&
               bind(mixer, "Mix_Playing", playing) && bind(mixer, "Mix_HaltChannel", haltChannel) &&
               bind(mixer, "Mix_FreeChunk", freeChunk);
    }

    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which this game never reads, and the game would not end when told to.
    bool openDevice() {
        // Has to come before the subsystem starts, which is when SDL reads the hint.
        setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (initSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        if (openAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
            // Undone here because the destructor closes nothing when open_ was never set.
            quitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        allocateChannels(channelCount);
        return true;
    }
};

// Library is complete only in this source file, so the constructor and destructor that need its
// size must be defined here.
SoundPlayer::SoundPlayer() : library_(std::make_unique<Library>()) {}

SoundPlayer::~SoundPlayer() {
    // A std::thread destroyed while joinable ends the program, and load still uses the members.
    // After the join, isOpen gives its final answer.
    if (opener_.joinable()) {
        opener_.join();
    }
    if (!isOpen()) {
        return;
    }
    // -1 halts every channel, so no chunk is being mixed when it is freed. Null entries are
    // ignored by Mix_FreeChunk.
    library_->haltChannel(-1);
    for (Mix_Chunk* chunk : chunkOnChannel_) {
        library_->freeChunk(chunk);
    }
    library_->closeAudio();
    library_->quitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::openInBackground() {
    // A second call does nothing while the thread is unjoined or once the device is open. After a
    // failure that open has joined, it tries again.
    if (!opener_.joinable() && !isOpen()) {
        opener_ = std::thread([this] { load(); });
    }
}

void SoundPlayer::open() {
    openInBackground();
    if (opener_.joinable()) {
        opener_.join();
    }
}

void SoundPlayer::load() {
    // Without the library tlsCleanup may be null, so the thread must leave here.
    if (!library_->load()) {
        return;
    }
    if (library_->openDevice()) {
        // Filled before open_ is set, since play indexes the list as soon as it sees true.
        chunkOnChannel_.assign(channelCount, nullptr);
        open_.store(true, std::memory_order_release);
    }
    // SDL keeps per-thread data for this thread, which it did not make itself.
    library_->tlsCleanup();
}

void SoundPlayer::play(const std::string& wavFile) {
    if (!isOpen()) {
        return;
    }
    freeFinishedChunks();
    // The 1 makes the mixer close the file, even when loading fails. A missing file gives a null
    // stream and so a null chunk.
    Mix_Chunk* chunk = library_->loadWav(library_->rwFromFile(wavFile.c_str(), "rb"), 1);
    if (chunk == nullptr) {
        return;
    }
    // Takes the first free channel, without repeats or a time limit; the result is -1 when none is
    // free.
    const int channel = library_->playChannel(-1, chunk, 0, -1);
    if (channel < 0 || channel >= channelCount) {
        library_->freeChunk(chunk);
        return;
    }
    chunkOnChannel_[static_cast<std::size_t>(channel)] = chunk;
}

// Ended cues are found by asking, not by a callback, so their memory is held at least until the
// next play or the destructor.
void SoundPlayer::freeFinishedChunks() {
    for (int channel = 0; channel < channelCount; ++channel) {
        Mix_Chunk*& chunk = chunkOnChannel_[static_cast<std::size_t>(channel)];
        if (chunk != nullptr && library_->playing(channel) == 0) {
            library_->freeChunk(chunk);
            chunk = nullptr;
        }
    }
}

}  // namespace vexle
