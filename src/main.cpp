#include <QApplication>
#include <QTimer>

#include "platform/look.h"
#include "windows/vexle1.h"

int main(int argc, char** argv) {
    vexle::useWholeScreenScales();
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("io.github.vexle.Vexle");
    vexle::installFontSubstitutes();
    QApplication::setFont(vexle::layoutFont("MS Sans Serif", 8, false));
    vexle::Vexle1 window;
    window.show();
    // Loading the sound library and opening the device are slow: the window comes first.
    QTimer::singleShot(0, &window, [&window] { window.sound().openInBackground(); });
    return QApplication::exec();
}
