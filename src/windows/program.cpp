#include "windows/program.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/endsignals.h"
#include "platform/look.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scores/scorefile.h"
#include "windows/vexle1.h"

namespace vexle {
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

int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(Vexle1&)>& beforeShow) {
    defaultMessageHandler = qInstallMessageHandler(dropRuntimeFolderNotice);
    useWholeScreenScales();
    QApplication app(argc, argv);
    endsignals::install();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.vexle.Vexle");
    // Square bevelled buttons that meet edge to edge, as the windows were drawn
    // for; rounded ones read as a row of tabs on the green.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    installFontSubstitutes();
    QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
    const ScoreFile scores;  // "vexle.dat" in the working directory
    SystemClock clock;
    SoundPlayer sound;
    Vexle1 window({scores, random, clock, sound});
    if (beforeShow) {
        beforeShow(window);
    }
    window.show();
    // Loading the sound library is slow: the window comes first.
    QTimer::singleShot(0, &window, [&sound] { sound.openInBackground(); });
    const int exitCode = QApplication::exec();
    // A sound thread stuck in the sound system must not keep the game alive:
    // everything the player has is stored by now.
    if (!sound.close(SoundPlayer::closeLimit)) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

}  // namespace vexle
