#include "windows/program.h"

#include <QApplication>
#include <QRegularExpression>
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

// The platforms Qt names as it gives each up, in the order it tried them.
QString whatWasTried() {
    static const QRegularExpression gaveUp(
        R"re(Could not (?:load|find) the Qt platform plugin "([^"]*)")re");
    QStringList tried;
    for (const HeldMessage& held : std::as_const(heldMessages)) {
        const QRegularExpressionMatch match = gaveUp.match(held.text);
        if (match.hasMatch() && !tried.contains(describePlatform(match.captured(1)))) {
            tried += describePlatform(match.captured(1));
        }
    }
    if (tried.isEmpty()) {
        const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
        tried += asked.isEmpty() ? QString("the default platform") : describePlatform(asked);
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

}  // namespace

int runGame(int& argc, char** argv, RandomSource& random,
            const std::function<void(Vexle1&)>& beforeShow) {
    defaultMessageHandler = qInstallMessageHandler(gameMessages);
    useWholeScreenScales();
    platformStarting = true;
    QApplication app(argc, argv);
    platformStarted();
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
