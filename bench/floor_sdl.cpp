// SPDX-License-Identifier: MIT
// The Qt floor plus SDL2_mixer linked and its audio device opened before the
// window is shown: what start-up would cost if sound were opened up front,
// and what a click costs while a sound device is open (SDL's audio thread
// mixes silence all the while).
#include <QApplication>

#include <SDL.h>
#include <SDL_mixer.h>

#include "press_floor.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Leave SIGTERM to its default, so the window ends when told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With no sound card either call may fail; the attempt is what costs time.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512);
    }
    PressFloor window("Vexle floor - Qt and SDL2_mixer");
    window.show();
    return QApplication::exec();
}
