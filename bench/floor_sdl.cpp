// SPDX-License-Identifier: MIT
// The Qt floor plus SDL2_mixer linked and its audio device opened before the
// window is shown: what start-up would cost if sound were opened up front.
#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <SDL.h>
#include <SDL_mixer.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Leave SIGTERM to its default, so the window ends when told to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With no sound card either call may fail; the attempt is what costs time.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512);
    }
    QWidget window;
    window.setWindowTitle("Vexle floor - Qt and SDL2_mixer");
    window.setFixedSize(443, 394);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 192, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.show();
    return QApplication::exec();
}
