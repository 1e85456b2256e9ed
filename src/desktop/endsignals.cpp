// SPDX-License-Identifier: MIT
// The end signals: caught on any thread, acted on in the window's, held while the prompt is open.
#include "desktop/endsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace vexle::endsignals {
namespace {

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Shared with the signal handler, which may run on any thread.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
std::atomic<bool> holding{false};
std::atomic<int> pendingSignal{0};
int wakeRead = -1;
int wakeWrite = -1;

// The window's thread only.
QPointer<QDialog> heldDialog;

// Ends the program as the signal's default action does.
void endBy(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

// Only async-signal-safe calls: atomics, write, sigaction, raise.
extern "C" void onEndSignal(int signal) {
    const int savedErrno = errno;
    if (holding.load()) {
        pendingSignal.store(signal);
        const char byte = 1;
        static_cast<void>(!::write(wakeWrite, &byte, 1));
    } else {
        endBy(signal);  // blocked in here: it lands as the handler returns
    }
    errno = savedErrno;
}

void release() {
    holding.store(false);
    if (const int signal = pendingSignal.load()) {
        endBy(signal);
    }
}

void onWake() {
    char bytes[64];
    while (::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    if (heldDialog) {
        heldDialog->reject();  // its caller stores the answer, then release() ends
    } else {
        release();
    }
}

}  // namespace

void install() {
    int fds[2];
    if (wakeRead >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
    auto* notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { onWake(); });
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endSignals) {
        // One ignored when the game started stays ignored (nohup, a
        // background job of a script).
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

int execHoldingEnd(QDialog& dialog) {
    if (wakeRead < 0) {
        return dialog.exec();
    }
    holding.store(true);
    int result = QDialog::Rejected;
    if (!ending()) {
        heldDialog = &dialog;
        result = dialog.exec();
        heldDialog = nullptr;
    }
    // Held until the caller is back in the event loop, its answer stored.
    QTimer::singleShot(0, qApp, [] { release(); });
    return result;
}

bool ending() { return pendingSignal.load() != 0; }

}  // namespace vexle::endsignals
