#include "windows/program.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>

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

void printUsage(std::FILE* out) {
    std::fputs(
        "Usage: vexle [OPTION]...\n"
        "Shooting gallery with villains, a lady with a pram and a policeman.\n"
        "\n"
        "Plays in the current folder: the top ten is kept in \"vexle.dat\" there,\n"
        "and the sound cues are read from stehit.wav, shoo.wav, rarn.wav and\n"
        "machgun.wav there. The menu entry plays in ~/.local/share/vexle.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "\n"
        "Qt's own options, such as -platform or -style, are taken too.\n",
        out);
}

}  // namespace

std::optional<int> answerInformationOptions(int argc, char** argv) {
    for (int at = 1; at < argc; ++at) {
        if (std::strcmp(argv[at], "--help") == 0 || std::strcmp(argv[at], "-h") == 0) {
            printUsage(stdout);
            return 0;
        }
        if (std::strcmp(argv[at], "--version") == 0) {
            std::printf("vexle %s\n", VEXLE_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(Vexle1&)>& beforeShow) {
    defaultMessageHandler = qInstallMessageHandler(dropRuntimeFolderNotice);
    useWholeScreenScales();
    QApplication app(argc, argv);
    if (argc > 1) {
        std::fprintf(stderr, "vexle: unknown option: %s\n", argv[1]);
        printUsage(stderr);
        return 2;
    }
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
    return QApplication::exec();
}

}  // namespace vexle
