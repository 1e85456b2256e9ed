// SPDX-License-Identifier: MIT
// mapwatch: runs a command and prints how many milliseconds pass from the
// exec until a top-level window is first mapped on $DISPLAY (with -f: until
// the first frame is drawn in it, the first damage to a mapped top-level
// window); then ends the command (SIGTERM, SIGKILL if it lingers) and reaps it.
//
//   mapwatch [-f] [-t SECONDS] COMMAND [ARG...]
//
// Exit status 0 with the milliseconds on stdout, 1 if nothing was mapped in
// time (default 30 s) or the command died first, 2 on a usage error.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Without SA_RESTART, so a stop request breaks the wait in select().
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

// The command gets a process group of its own, so whatever it starts ends with it.
pid_t launch(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(argv[0], argv);
        std::fprintf(stderr, "mapwatch: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    if (pid > 0) {
        setpgid(pid, pid);
    }
    return pid;
}

bool reapWithin(pid_t pid, double ms) {
    const double deadline = nowMs() + ms;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return true;
        }
        usleep(10000);
    } while (nowMs() < deadline);
    return false;
}

void endCommand(pid_t pid) {
    kill(-pid, SIGTERM);
    if (!reapWithin(pid, 2000)) {
        kill(-pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    kill(-pid, SIGKILL);  // anything the command left behind in its group
}

// Errors about the windows it watches are to be expected: an input-only
// window (GTK makes them) cannot be watched for damage (BadMatch), and a
// window may be gone before it is watched (BadDrawable, BadWindow). Xlib's
// own handler would end the program at the first.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

bool isTopLevelMap(const XEvent& event, Window root) {
    return event.type == MapNotify && event.xmap.event == root;
}

// With damageBase > 0 a frame is awaited, else a map. Every top-level window
// is watched for damage from its creation: a window draws nothing before it
// is mapped, so its first damage is its first frame.
bool isAwaited(Display* display, const XEvent& event, Window root, int damageBase) {
    if (damageBase == 0) {
        return isTopLevelMap(event, root);
    }
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    }
    return event.type == damageBase + XDamageNotify;
}

// Waits for the first top-level map or frame; returns its time, or a negative number.
double waitForMap(Display* display, pid_t pid, double timeoutMs, int damageBase) {
    const Window root = DefaultRootWindow(display);
    const int fd = ConnectionNumber(display);
    const double deadline = nowMs() + timeoutMs;
    while (!stopRequested && nowMs() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (isAwaited(display, event, root, damageBase)) {
                return nowMs();
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "mapwatch: the command ended before mapping a window\n");
            return -2;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval tick{0, 50000};
        select(fd + 1, &readable, nullptr, nullptr, &tick);
    }
    std::fprintf(stderr, "mapwatch: no window was mapped\n");
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    double timeoutMs = 30000;
    int first = 1;
    const bool frame = argc > 1 && std::strcmp(argv[1], "-f") == 0;
    if (frame) {
        ++argv;
        --argc;
    }
    if (argc > 2 && std::strcmp(argv[1], "-t") == 0) {
        timeoutMs = std::atof(argv[2]) * 1000;
        first = 3;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: mapwatch [-f] [-t SECONDS] COMMAND [ARG...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "mapwatch: cannot open display\n");
        return 2;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXError);
    int damageBase = 0;
    int damageError = 0;
    if (frame && !XDamageQueryExtension(display, &damageBase, &damageError)) {
        std::fprintf(stderr, "mapwatch: the display has no XDamage\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    catchStopSignals();

    const double start = nowMs();
    const pid_t pid = launch(argv + first);
    if (pid < 0) {
        std::perror("mapwatch: fork");
        return 2;
    }
    const double mapped = waitForMap(display, pid, timeoutMs, damageBase);
    endCommand(pid);
    XCloseDisplay(display);
    if (mapped < 0) {
        return 1;
    }
    std::printf("%.1f\n", mapped - start);
    return 0;
}
