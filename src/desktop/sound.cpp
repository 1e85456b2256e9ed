// SPDX-License-Identifier: MIT
// The sound thread: SDL2_mixer loaded once the window is up, the device open only while needed.
#include "desktop/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "services/cues.h"
#include "desktop/wavfile.h"

namespace vexle {
namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int sampleRate = 44100;
constexpr int bufferFrames = 512;  // about 12 ms, so a cue starts at once
constexpr int channelCount = 16;
// A cue is a short sound: 4 MiB is over 20 s at CD quality. Anything larger,
// converted, could take far more memory than the game, so it is silence.
constexpr off_t largestCueFile = 4 << 20;
constexpr std::size_t largestConvertedCue = 32 << 20;
constexpr std::size_t cachedCueLimit = 8;
constexpr std::size_t requestLimit = 32;
// A cue that could not start this long after its shot no longer belongs to it.
constexpr auto staleCue = 1s;
// Within a game the device closes after this much silence: an open device
// wakes SDL's audio thread hundreds of times a second, mixing silence. The
// next cue opens it again, which makes that one cue later.
constexpr auto silenceInGame = 5s;
// Opening a device that is not there is retried at a cue, at most this often.
constexpr auto reopenPause = 500ms;
// An open device asks for samples every few milliseconds, silence included;
// one that has not asked for this long has hung (a stalled sound server).
constexpr auto stalledDevice = 2s;
// SDL numbers the devices it opens for SDL_mixer from 2 up.
constexpr SDL_AudioDeviceID firstDeviceId = 2;
constexpr SDL_AudioDeviceID lastDeviceId = 16;

template <typename Function>
bool bind(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    return function != nullptr;
}

bool inProcess(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own reasons to stderr when there is no sound card, eight
// lines at every try; a game without sound is not an error the player can fix.
void quietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept for SDL to reuse
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int(Handler);
    SetHandler* setHandler = nullptr;
    if (bind(alsa, "snd_lib_error_set_handler", setHandler)) {
        setHandler(&ignoreAlsaMessage);
    }
}

// Which version of a file a converted cue was made from. Times are kept as
// the system gives them: any date a file may carry compares without overflow.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNs = 0;
    time_t changedSeconds = 0;
    long changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

FileStamp stampOf(const struct stat& info) {
    return {info.st_dev,         info.st_ino,          info.st_size,
            info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
            info.st_ctim.tv_nsec};
}

// Opens without ever blocking (a FIFO would wait for a writer for good) and
// keeps only a plain file of a sane size; says why not otherwise, except for a
// missing file, which is the plain way to silence a cue. A device file is
// never opened at all (opening some has effects of its own).
int openCueFile(const std::string& path, struct stat& info, std::string& whyNot) {
    const auto refuse = [&](int fd, std::string why) {
        if (fd >= 0) {
            ::close(fd);
        }
        whyNot = std::move(why);
        return -1;
    };
    if (::stat(path.c_str(), &info) != 0) {
        return refuse(-1, errno == ENOENT ? "" : std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(-1, "it is not a plain file");
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        return refuse(fd, fd < 0 && errno == ENOENT ? "" : std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {  // swapped for something else since
        return refuse(fd, "it is not a plain file");
    }
    if (info.st_size > largestCueFile) {
        return refuse(fd, "it is larger than 4 MiB");
    }
    return fd;
}

bool readAll(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

struct Request {
    enum class Kind { play, gameStarted, gameEnded, stop };
    Kind kind;
    std::string file;
    SteadyClock::time_point asked = SteadyClock::now();
};

// The few SDL and SDL_mixer calls the game makes, looked up when the library is
// loaded rather than linked, which would cost every start of the game.
struct Library {
    void* sdl = nullptr;
    void* mixer = nullptr;
    decltype(SDL_SetHint)* setHint = nullptr;
    decltype(SDL_InitSubSystem)* initSubSystem = nullptr;
    decltype(SDL_QuitSubSystem)* quitSubSystem = nullptr;
    decltype(SDL_GetAudioDeviceStatus)* deviceStatus = nullptr;
    decltype(SDL_TLSCleanup)* tlsCleanup = nullptr;
    decltype(SDL_PumpEvents)* pumpEvents = nullptr;
    decltype(SDL_PeepEvents)* peepEvents = nullptr;
    decltype(Mix_OpenAudio)* openAudio = nullptr;
    decltype(Mix_CloseAudio)* closeAudio = nullptr;
    decltype(Mix_QuerySpec)* querySpec = nullptr;
    decltype(Mix_AllocateChannels)* allocateChannels = nullptr;
    decltype(Mix_QuickLoad_RAW)* quickLoadRaw = nullptr;
    decltype(Mix_PlayChannelTimed)* playChannel = nullptr;
    decltype(Mix_Playing)* playing = nullptr;
    decltype(Mix_HaltChannel)* haltChannel = nullptr;
    decltype(Mix_FreeChunk)* freeChunk = nullptr;
    decltype(Mix_SetPostMix)* setPostMix = nullptr;

    bool load() {
        sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        mixer = sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
        return mixer && bind(sdl, "SDL_SetHint", setHint) &&
               bind(sdl, "SDL_InitSubSystem", initSubSystem) &&
               bind(sdl, "SDL_QuitSubSystem", quitSubSystem) &&
               bind(sdl, "SDL_GetAudioDeviceStatus", deviceStatus) &&
               bind(sdl, "SDL_TLSCleanup", tlsCleanup) && bind(sdl, "SDL_PumpEvents", pumpEvents) &&
               bind(sdl, "SDL_PeepEvents", peepEvents) && bind(mixer, "Mix_OpenAudio", openAudio) &&
               bind(mixer, "Mix_CloseAudio", closeAudio) &&
               bind(mixer, "Mix_QuerySpec", querySpec) &&
               bind(mixer, "Mix_AllocateChannels", allocateChannels) &&
               bind(mixer, "Mix_QuickLoad_RAW", quickLoadRaw) &&
               bind(mixer, "Mix_PlayChannelTimed", playChannel) &&
               bind(mixer, "Mix_Playing", playing) && bind(mixer, "Mix_HaltChannel", haltChannel) &&
               bind(mixer, "Mix_FreeChunk", freeChunk) &&
               bind(mixer, "Mix_SetPostMix", setPostMix);
    }
};

}  // namespace

// The sound thread. Everything SDL is done here, one request at a time; the
// window's thread only queues requests.
class SoundPlayer::Worker {
public:
    Worker() {
        thread_ = std::thread([this] { run(); });
        pthread_setname_np(thread_.native_handle(), "vexle-sound");
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { thread_.join(); }

    void post(Request request);
    // Asks the thread to stop, ahead of anything still queued, and waits for
    // it as long as the limit allows. False when it is still busy then.
    bool stopWithin(std::chrono::milliseconds limit);
    void leaveRunning() { thread_.detach(); }
    void waitUntilLoaded();

    std::atomic<bool> loaded{false};
    std::atomic<bool> deviceOpen{false};
    std::atomic<int> cuesStarted{0};
    std::atomic<int> devicesOpened{0};
    std::atomic<int> devicesLost{0};
    std::atomic<int> requestsDone{0};

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    struct Converted {
        FileStamp stamp;
        Chunk chunk;
    };

    void run();
    bool loadLibrary();
    Request nextRequest();
    void handle(const Request& request);
    void startGame();
    void startCue(const std::string& file);
    bool readyDevice();
    void openDevice();
    void closeDevice();
    bool deviceLost();
    bool playbackDeviceRemoved();
    bool deviceStalled() const;
    static void noteMixed(void* lastMixed, Uint8*, int);
    Chunk converted(const std::string& file);
    Chunk convert(const std::string& file, int fd, const struct stat& info);
    void tellSilent(const std::string& file, const FileStamp& stamp, const std::string& why);
    void releaseFinishedChannels();

    Library library_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool tried_ = false;  // under mutex_: loading has ended, well or not
    bool finished_ = false;  // under mutex_: the thread has done all it will do

    bool gameRunning_ = false;
    SDL_AudioDeviceID deviceId_ = 0;
    double bytesPerSecond_ = 0;
    int deviceRate_ = sampleRate;
    int deviceChannels_ = 2;
    Uint16 deviceFormat_ = AUDIO_S16SYS;
    SteadyClock::time_point quietAt_{};
    SteadyClock::time_point lastFailedOpen_{};
    bool openFailed_ = false;
    std::map<std::string, Converted> cache_;  // a null chunk for a file found silent
    std::map<std::string, FileStamp> toldSilent_;
    std::array<Chunk, channelCount> onChannel_;
    bool underSdl3_ = false;  // sdl2-compat, which carries SDL2's calls over to SDL3
    // When SDL's audio thread last mixed, in steady-clock ticks.
    std::atomic<SteadyClock::rep> lastMixed_{0};
};

void SoundPlayer::Worker::post(Request request) {
    {
        std::lock_guard lock(mutex_);
        if (request.kind == Request::Kind::play && requests_.size() >= requestLimit) {
            return;
        }
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
}

bool SoundPlayer::Worker::stopWithin(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    requests_.push_front({Request::Kind::stop, {}});
    wake_.notify_all();
    return wake_.wait_for(lock, limit, [this] { return finished_; });
}

void SoundPlayer::Worker::waitUntilLoaded() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return tried_; });
}

void SoundPlayer::Worker::run() {
    const bool usable = loadLibrary();
    for (;;) {
        const Request request = nextRequest();
        if (request.kind == Request::Kind::stop) {
            break;
        }
        if (usable) {
            handle(request);
        }
        requestsDone.fetch_add(1, std::memory_order_release);
    }
    if (usable) {
        closeDevice();
        // SDL keeps per-thread data for this thread, which it did not make itself.
        library_.tlsCleanup();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

bool SoundPlayer::Worker::loadLibrary() {
    quietenAlsa();
    const bool usable = library_.load();
    loaded.store(usable, std::memory_order_release);
    {
        std::lock_guard lock(mutex_);
        tried_ = true;
    }
    wake_.notify_all();
    return usable;
}

// Sleeps until asked for something. The only timed wait is for the sound to
// end, so that the device can close: between games no thread of the game
// wakes at all.
Request SoundPlayer::Worker::nextRequest() {
    for (;;) {
        std::unique_lock lock(mutex_);
        if (deviceOpen.load()) {
            const auto closeAt = gameRunning_ ? quietAt_ + silenceInGame : quietAt_;
            wake_.wait_until(lock, closeAt, [this] { return !requests_.empty(); });
        } else {
            wake_.wait(lock, [this] { return !requests_.empty(); });
        }
        if (!requests_.empty()) {
            Request request = std::move(requests_.front());
            requests_.pop_front();
            return request;
        }
        lock.unlock();
        if (library_.playing(-1) > 0) {
            quietAt_ = SteadyClock::now() + 20ms;
        } else {
            closeDevice();
        }
    }
}

void SoundPlayer::Worker::handle(const Request& request) {
    switch (request.kind) {
        case Request::Kind::gameStarted:
            startGame();
            break;
        case Request::Kind::gameEnded:
            gameRunning_ = false;
            break;
        case Request::Kind::play:
            if (SteadyClock::now() - request.asked < staleCue) {
                startCue(request.file);
            }
            break;
        case Request::Kind::stop:
            break;
    }
}

// The device opens now and the cues are converted, ready for the first shot.
void SoundPlayer::Worker::startGame() {
    gameRunning_ = true;
    quietAt_ = SteadyClock::now();
    if (!readyDevice()) {
        return;
    }
    for (Cue cue : allCues) {
        converted(std::string(cueFile(cue)));
    }
}

void SoundPlayer::Worker::startCue(const std::string& file) {
    if (!readyDevice()) {
        return;
    }
    releaseFinishedChannels();
    const Chunk chunk = converted(file);
    if (!chunk) {
        return;
    }
    const int channel = library_.playChannel(-1, chunk.get(), 0, -1);
    if (channel < 0 || channel >= channelCount) {
        return;
    }
    onChannel_[static_cast<std::size_t>(channel)] = chunk;
    const auto length = std::chrono::duration<double>(chunk->alen / bytesPerSecond_);
    quietAt_ =
        std::max(quietAt_, SteadyClock::now() + std::chrono::ceil<SteadyClock::duration>(length));
    cuesStarted.fetch_add(1, std::memory_order_release);
}

// An open device that was lost is closed and opened again, and a device that
// could not be opened is tried again, though not at every cue.
bool SoundPlayer::Worker::readyDevice() {
    if (deviceOpen.load() && deviceLost()) {
        devicesLost.fetch_add(1, std::memory_order_release);
        closeDevice();
    }
    if (!deviceOpen.load()) {
        if (openFailed_ && SteadyClock::now() - lastFailedOpen_ < reopenPause) {
            return false;
        }
        openDevice();
    }
    return deviceOpen.load();
}

// SDL would otherwise take SIGINT and SIGTERM for its own event queue, which
// this game never reads, and the game would not end when told to.
void SoundPlayer::Worker::openDevice() {
    library_.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    bool opened = library_.initSubSystem(SDL_INIT_AUDIO) == 0;
    if (opened && library_.openAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        library_.quitSubSystem(SDL_INIT_AUDIO);
        opened = false;
    }
    openFailed_ = !opened;
    if (!opened) {
        lastFailedOpen_ = SteadyClock::now();
        return;
    }
    library_.allocateChannels(channelCount);
    int frequency = sampleRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    library_.querySpec(&frequency, &format, &channels);
    bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    deviceRate_ = frequency;
    deviceChannels_ = channels;
    deviceFormat_ = format;
    deviceId_ = 0;
    for (SDL_AudioDeviceID id = firstDeviceId; id <= lastDeviceId && deviceId_ == 0; ++id) {
        if (library_.deviceStatus(id) != SDL_AUDIO_STOPPED) {
            deviceId_ = id;
        }
    }
    underSdl3_ = inProcess("libSDL3.so.0");
    lastMixed_.store(SteadyClock::now().time_since_epoch().count());
    library_.setPostMix(&Worker::noteMixed, &lastMixed_);
    deviceOpen.store(true);
    devicesOpened.fetch_add(1, std::memory_order_release);
}

// Closing the device ends SDL's audio thread and the sound server's stream;
// quitting the subsystem ends the sound server's connection and its thread.
void SoundPlayer::Worker::closeDevice() {
    if (!deviceOpen.load()) {
        return;
    }
    library_.haltChannel(-1);
    onChannel_.fill(nullptr);
    cache_.clear();
    // The mixer keeps its hook across devices: the next device's first
    // buffers, before its own hook is set, must not reach this worker.
    library_.setPostMix(nullptr, nullptr);
    library_.closeAudio();
    library_.quitSubSystem(SDL_INIT_AUDIO);
    deviceOpen.store(false);
}

// SDL2 stops a device it has lost and from then on only pretends to play.
// SDL3 (under sdl2-compat) keeps a lost device playing into nothing and says
// only that a device went away. A device that hangs says nothing at all.
bool SoundPlayer::Worker::deviceLost() {
    const bool stopped = deviceId_ != 0 && library_.deviceStatus(deviceId_) == SDL_AUDIO_STOPPED;
    const bool removed = playbackDeviceRemoved();  // read, so the queue stays empty
    return stopped || removed || deviceStalled();
}

// SDL3 names the sound server's device, not the one the game opened, so any
// playback device that went away may have been the game's. SDL2 queues the
// event as it happens; SDL3 only when events are pumped, which under SDL2 was
// seen to break up overlapping cues on a busy machine.
bool SoundPlayer::Worker::playbackDeviceRemoved() {
    if (underSdl3_) {
        library_.pumpEvents();
    }
    bool removed = false;
    SDL_Event event;
    while (library_.peepEvents(&event, 1, SDL_GETEVENT, SDL_AUDIODEVICEADDED,
                               SDL_AUDIODEVICEREMOVED) > 0) {
        removed = removed || (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0);
    }
    return removed;
}

bool SoundPlayer::Worker::deviceStalled() const {
    const SteadyClock::time_point mixed{SteadyClock::duration{lastMixed_.load()}};
    return SteadyClock::now() - mixed > stalledDevice;
}

// Runs on SDL's audio thread after each buffer it mixed.
void SoundPlayer::Worker::noteMixed(void* lastMixed, Uint8*, int) {
    static_cast<std::atomic<SteadyClock::rep>*>(lastMixed)->store(
        SteadyClock::now().time_since_epoch().count());
}

// The cue as last converted, unless its file has changed since.
SoundPlayer::Worker::Chunk SoundPlayer::Worker::converted(const std::string& file) {
    struct stat info {};
    std::string whyNot;
    const int fd = openCueFile(file, info, whyNot);
    if (fd < 0) {
        cache_.erase(file);
        if (!whyNot.empty()) {
            tellSilent(file, stampOf(info), whyNot);
        }
        return nullptr;
    }
    const auto found = cache_.find(file);
    if (found != cache_.end() && found->second.stamp == stampOf(info)) {
        ::close(fd);
        return found->second.chunk;
    }
    Chunk chunk = convert(file, fd, info);
    ::close(fd);
    if (found == cache_.end() && cache_.size() >= cachedCueLimit) {
        cache_.erase(cache_.begin());
    }
    cache_[file] = {stampOf(info), chunk};
    return chunk;
}

// Only samples the game has read and checked itself reach the mixer, already
// in the device's format: no decoder of SDL's ever sees a cue file.
SoundPlayer::Worker::Chunk SoundPlayer::Worker::convert(const std::string& file, int fd,
                                                        const struct stat& info) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    if (!readAll(fd, bytes)) {
        tellSilent(file, stampOf(info), "it could not be read");
        return nullptr;
    }
    const WavReading reading = readWav(bytes, static_cast<std::size_t>(largestCueFile));
    if (!reading.sound) {
        tellSilent(file, stampOf(info), reading.whyNot);
        return nullptr;
    }
    if (deviceFormat_ != AUDIO_S16SYS) {
        tellSilent(file, stampOf(info), "the sound device does not take 16-bit samples");
        return nullptr;
    }
    auto samples = convertForDevice(*reading.sound, deviceRate_, deviceChannels_,
                                    largestConvertedCue);
    if (!samples) {
        tellSilent(file, stampOf(info), "it is too long");
        return nullptr;
    }
    auto buffer = std::make_shared<std::vector<std::int16_t>>(std::move(*samples));
    Mix_Chunk* chunk = library_.quickLoadRaw(reinterpret_cast<Uint8*>(buffer->data()),
                                             static_cast<Uint32>(buffer->size() * 2));
    if (chunk == nullptr) {
        return nullptr;
    }
    // The chunk only points at the samples: they go once the chunk has gone.
    auto* const freeChunk = library_.freeChunk;
    return Chunk(chunk, [freeChunk, buffer](Mix_Chunk* done) { freeChunk(done); });
}

// Once for each version of a file, however often its cue is asked for.
void SoundPlayer::Worker::tellSilent(const std::string& file, const FileStamp& stamp,
                                     const std::string& why) {
    const auto told = toldSilent_.find(file);
    if (told != toldSilent_.end() && told->second == stamp) {
        return;
    }
    toldSilent_[file] = stamp;
    std::fprintf(stderr, "vexle: %s is silent: %s\n", file.c_str(), why.c_str());
}

// A converted cue is freed once no channel plays it and it is no longer the
// file's current version.
void SoundPlayer::Worker::releaseFinishedChannels() {
    for (int channel = 0; channel < channelCount; ++channel) {
        Chunk& chunk = onChannel_[static_cast<std::size_t>(channel)];
        if (chunk && library_.playing(channel) == 0) {
            chunk.reset();
        }
    }
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() { close(closeLimit); }

bool SoundPlayer::close(std::chrono::milliseconds limit) {
    if (!worker_) {
        return true;
    }
    if (worker_->stopWithin(limit)) {
        worker_.reset();
        return true;
    }
    // The thread is stuck in the sound system: it keeps its own state, and
    // the process may end around it.
    worker_->leaveRunning();
    static_cast<void>(worker_.release());
    return false;
}

void SoundPlayer::openInBackground() {
    if (worker_) {
        return;
    }
    worker_ = std::make_unique<Worker>();
    if (gameRunning_) {
        worker_->post({Request::Kind::gameStarted, {}});
    }
}

void SoundPlayer::open() {
    openInBackground();
    worker_->waitUntilLoaded();
}

void SoundPlayer::setGameRunning(bool running) {
    if (running == gameRunning_) {
        return;
    }
    gameRunning_ = running;
    if (worker_) {
        worker_->post({running ? Request::Kind::gameStarted : Request::Kind::gameEnded, {}});
    }
}

void SoundPlayer::play(const std::string& wavFile) {
    if (worker_) {
        worker_->post({Request::Kind::play, wavFile});
    }
}

bool SoundPlayer::isLoaded() const { return worker_ && worker_->loaded.load(); }

bool SoundPlayer::isDeviceOpen() const { return worker_ && worker_->deviceOpen.load(); }

int SoundPlayer::cuesStarted() const { return worker_ ? worker_->cuesStarted.load() : 0; }

int SoundPlayer::devicesOpened() const { return worker_ ? worker_->devicesOpened.load() : 0; }

int SoundPlayer::devicesLost() const { return worker_ ? worker_->devicesLost.load() : 0; }

int SoundPlayer::requestsDone() const { return worker_ ? worker_->requestsDone.load() : 0; }

}  // namespace vexle
