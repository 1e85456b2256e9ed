#include <QApplication>
#include <QTimer>

#include "platform/look.h"
#include "windows/vexle1.h"

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// Qt tells at every start when the session sets no runtime folder; it makes
// one of its own, and the game keeps nothing there: nothing for the player to fix.
void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    defaultMessageHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    defaultMessageHandler = qInstallMessageHandler(dropRuntimeFolderNotice);
    QApplication app(argc, argv);
    vexle::installFontSubstitutes();
    QApplication::setFont(vexle::layoutFont("MS Sans Serif", 8, false));
    vexle::Vexle1 window;
    window.show();
    // Loading the sound library is slow: the window comes first.
    QTimer::singleShot(0, &window, [&window] { window.sound().openInBackground(); });
    return QApplication::exec();
}
