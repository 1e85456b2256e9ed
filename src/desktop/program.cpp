// SPDX-License-Identifier: MIT
// The desktop game's program: options, the display or why there is none, the window, the loop.
#include "desktop/program.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "desktop/endsignals.h"
#include "desktop/look.h"
#include "desktop/sound.h"
#include "services/system.h"
#include "desktop/tablefile.h"
#include "desktop/timezone.h"
#include "scores/scorefile.h"
#include "desktop/mainwindow.h"

namespace vexle {
namespace {

QtMessageHandler defaultMessageHandler = nullptr;

// Qt's messages while the windowing platform starts are held back: when it
// cannot start, Qt ends in qFatal with advice that does not apply (reinstall)
// and an abort; the game says instead, in one line, which display it tried.
bool platformStarting = false;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;

QString environment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString("%1 not set").arg(name) : QString("%1=%2").arg(name, value);
}

QString describePlatform(const QString& name) {
    if (name == "xcb") {
        return "X11 (" + environment("DISPLAY") + ")";
    }
    if (name.startsWith("wayland")) {
        return "Wayland (" + environment("WAYLAND_DISPLAY") + ")";
    }
    return "the \"" + name + "\" platform";
}

// The platforms Qt tries, in its order, from what it is told: the
// -platform option, else QT_QPA_PLATFORM (names separated by ";", each with
// its options after a ":"); else Wayland first where the session is
// Wayland's, then X11. Worked out before Qt starts, which takes the option
// off the command line.
QStringList platformsToTry(int argc, char** argv) {
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int at = 1; at + 1 < argc; ++at) {
        if (std::strcmp(argv[at], "-platform") == 0 || std::strcmp(argv[at], "--platform") == 0) {
            asked = QString::fromLocal8Bit(argv[at + 1]);
        }
    }
    QStringList names;
    for (const QString& entry : asked.split(';', Qt::SkipEmptyParts)) {
        names += entry.section(':', 0, 0);
    }
    if (!names.isEmpty()) {
        return names;
    }
    const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? QStringList{"wayland", "xcb"} : QStringList{"xcb"};
}
QStringList platformsTried;

QString whatWasTried() {
    QStringList tried;
    for (const QString& name : std::as_const(platformsTried)) {
        if (!tried.contains(describePlatform(name))) {
            tried += describePlatform(name);
        }
    }
    return "tried " + tried.join(", then ");
}

[[noreturn]] void cannotOpenDisplay() {
    std::fprintf(stderr, "vexle: cannot open a display: %s\n", qPrintable(whatWasTried()));
    std::fflush(stderr);
    std::_Exit(1);
}

void gameMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt tells at every start when the session sets no runtime folder; it makes
    // one of its own, and the game keeps nothing there: nothing for the player to fix.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    if (platformStarting) {
        if (type == QtFatalMsg) {
            cannotOpenDisplay();
        }
        heldMessages.append({type, QByteArray(context.category), message});
        return;
    }
    defaultMessageHandler(type, context, message);
}

// The platform has started: what Qt said meanwhile is told after all.
void platformStarted() {
    platformStarting = false;
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        defaultMessageHandler(held.type, context, held.text);
    }
    heldMessages.clear();
}

// A thread costs address space at once: its stack, and the malloc arena its
// first allocation reserves (64 MiB, twice that for a moment while it is
// aligned). Where the limit on the address space is tight, a thread whose
// arena could not be made falls back to a mapping per allocation, which
// fontconfig's thousands of small ones exhaust (it then crashes), and the
// sound system cannot map its pools (PulseAudio says so, line by line; it
// needs some 400 MiB beyond the window's). The font warm-up and the sound
// start only where the limit, if any, leaves this much.
constexpr unsigned long long roomForAHelper = 512ULL << 20;

// The address space the game may still map, or none when it has no limit.
std::optional<unsigned long long> addressSpaceLeft() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    unsigned long long mappedPages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &mappedPages) != 1) {
            mappedPages = 0;
        }
        std::fclose(statm);
    }
    const auto mapped = mappedPages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur > mapped ? limit.rlim_cur - mapped : 0;
}

bool roomForHelper() {
    const auto left = addressSpaceLeft();
    return !left || *left >= roomForAHelper;
}

// Reading the fonts' configuration takes about as long as reaching the
// display: read on a second core meanwhile, it no longer delays the first
// frame, and Qt finds it read. Where the address space is tight, or no
// thread can be made, Qt reads it itself, as before the warm-up.
class FontWarmup {
public:
    FontWarmup() {
        if (!roomForHelper()) {
            return;
        }
        try {
            thread_ = std::thread([] { FcInit(); });
        } catch (const std::system_error&) {
        }
    }
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;
    ~FontWarmup() { finish(); }
    void finish() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    std::thread thread_;
};

// Sound is the one thing the game can do without: when its thread cannot be
// made, or would leave too little address space, the game plays silent and
// says so once.
void openSound(SoundPlayer& sound) {
    if (!roomForHelper()) {
        std::fprintf(stderr, "vexle: playing without sound: too little address space for it\n");
        return;
    }
    try {
        sound.openInBackground();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "vexle: playing without sound: no thread for it: %s\n", error.what());
    }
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

namespace {

int playGame(int& argc, char** argv, RandomSource& random,
             const std::function<void(MainWindow&)>& beforeShow) {
    if (const auto zone = avoidUnreadableTimeZone()) {
        std::fprintf(stderr, "vexle: the time zone file %s is not a plain file: times are kept in UTC\n",
                     zone->c_str());
    }
    platformsTried = platformsToTry(argc, argv);
    defaultMessageHandler = qInstallMessageHandler(gameMessages);
    useWholeScreenScales();
    platformStarting = true;
    FontWarmup fontWarmup;
    QApplication app(argc, argv);
    fontWarmup.finish();
    platformStarted();
    if (argc > 1) {
        std::fprintf(stderr, "vexle: unknown option: %s\n", argv[1]);
        printUsage(stderr);
        return 2;
    }
    endsignals::install();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.vexle.Vexle");
    // Square bevelled buttons that meet edge to edge, as the windows were drawn
    // for; rounded ones read as a row of tabs on the green.
    QApplication::setStyle(QStyleFactory::create("Windows"));
    installFontSubstitutes();
    QApplication::setFont(layoutFont("MS Sans Serif", 8, false));
    const ScoreFile scores = fileScores("vexle.dat");  // in the working directory
    SystemClock clock;
    SoundPlayer sound;
    MainWindow window({scores, random, clock, sound});
    if (beforeShow) {
        beforeShow(window);
    }
    window.show();
    // Loading the sound library is slow and takes the loader's lock that Qt's
    // plugins need too: the window's first frame comes first, or the first
    // press, so that a cue it plays is heard.
    afterFirstFrame(window, [&sound] { openSound(sound); });
    const int exitCode = QApplication::exec();
    // A sound thread stuck in the sound system must not keep the game alive:
    // everything the player has is stored by now.
    if (!sound.close(SoundPlayer::closeLimit)) {
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    return exitCode;
}

int cannotGoOn(const char* why) {
    std::fprintf(stderr, "vexle: cannot go on: %s\n", why);
    return 1;
}

}  // namespace

// Memory or threads running out (a tight limit on the address space) end
// the game with one line, not an abort: the table is stored whole or not at all.
int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(MainWindow&)>& beforeShow) {
    try {
        return playGame(argc, argv, random, beforeShow);
    } catch (const std::bad_alloc&) {
        return cannotGoOn("out of memory");
    } catch (const std::system_error& error) {
        return cannotGoOn(error.what());
    }
}

}  // namespace vexle
