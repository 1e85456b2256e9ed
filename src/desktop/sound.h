// SPDX-License-Identifier: MIT
// Sound cues through SDL2_mixer, all of it on a sound thread of its own, so no
// cue ever holds up the window. The library is loaded once the window is on
// screen; the audio device is open only while a game runs or a cue still
// plays, so between games no thread of the game wakes at all. A device that
// is lost (the sound server restarts, the card goes away) or hangs (it stops
// asking for samples) is opened anew at the next cue. Each cue is read from its WAV file in the working directory and
// kept converted until the file changes, so a file replaced while the game
// runs is the one heard. The game reads the files itself (desktop/wavfile.h):
// without an audio device, or with a missing, broken, oversized or unplayable
// file, or one that is not a plain file, a cue is silence, and the reason is
// told once on standard error. Ending the program never waits on sound work.
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace vexle {

class SoundPlayer {
public:
    SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // How long the end of the program waits for the sound thread.
    static constexpr std::chrono::milliseconds closeLimit{400};

    // Starts loading the library; until then cues are silence.
    void openInBackground();
    // The same, waiting until the library is loaded or has failed to load.
    void open();
    // The device opens when a game starts and closes once the game has ended
    // and its last cue has played out. Cheap to call again with the same value.
    void setGameRunning(bool running);
    // Asks for the cue and returns at once; cues may overlap. A cue asked for
    // while the library is still loading plays once it has loaded.
    void play(const std::string& wavFile);
    // Ends the sound thread, waiting at most `limit` for it; false when it is
    // still busy then (stuck in the sound system), and left to the end of the
    // process. Cues are silence from then on. The destructor closes too.
    bool close(std::chrono::milliseconds limit);

    // What the sound thread has done so far, for tests and figures.
    bool isLoaded() const;
    bool isDeviceOpen() const;
    int cuesStarted() const;
    int devicesOpened() const;
    // Open devices found lost (gone, or no longer asking for samples) and closed.
    int devicesLost() const;
    // Each setGameRunning() that changed the value, and each play(), once the
    // sound thread is done with it (a cue started, or found to be silence). A
    // cue asked for while 32 requests are still waiting is dropped at once and
    // never counted.
    int requestsDone() const;

private:
    class Worker;

    std::unique_ptr<Worker> worker_;
    bool gameRunning_ = false;
};

}  // namespace vexle
