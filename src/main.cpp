#include <QApplication>
#include <QStyleFactory>
#include <QTimer>

#include "platform/look.h"
#include "windows/vexle1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Square bevelled buttons that meet edge to edge, as the windows were drawn
    // for; rounded ones read as a row of tabs on the green.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    vexle::installFontSubstitutes();
    QApplication::setFont(vexle::layoutFont("MS Sans Serif", 8, false));
    vexle::Vexle1 window;
    window.show();
    // Loading the sound library and opening the device are slow: the window comes first.
    QTimer::singleShot(0, &window, [&window] { window.sound().openInBackground(); });
    return QApplication::exec();
}
