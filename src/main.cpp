#include <QApplication>
#include <QTimer>

#include "platform/look.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scores/scorefile.h"
#include "windows/vexle1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.vexle.Vexle");
    vexle::installFontSubstitutes();
    QApplication::setFont(vexle::layoutFont("MS Sans Serif", 8, false));
    const vexle::ScoreFile scores;  // "vexle.dat" in the working directory
    vexle::SystemRandom random;
    vexle::SystemClock clock;
    vexle::SoundPlayer sound;
    vexle::Vexle1 window({scores, random, clock, sound});
    window.show();
    // Loading the sound library and opening the device are slow: the window comes first.
    QTimer::singleShot(0, &window, [&sound] { sound.openInBackground(); });
    return QApplication::exec();
}
