// SPDX-License-Identifier: MIT
// The game for end-to-end tests that must not depend on the clock or on luck:
// the real program with the random generator seeded from the command line, and
// the ticker's beat taken from stdin. Each line "tick" or "tick N" plays one or
// N ticks; when they are on screen it prints "ticked TOTAL", the ticks played
// so far. The figures never move while a test looks and aims.
// Usage: steppable_game SEED < commands
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "seeded_random.h"
#include "desktop/program.h"
#include "desktop/mainwindow.h"

namespace {

// Plays the tick commands of stdin on the window's game; the window owns it.
class TickCommands : public QObject {
public:
    explicit TickCommands(vexle::MainWindow& window)
        : QObject(&window), window_(window), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
        // The ticker still runs, as it shows a game runs, but it beats for nothing.
        QObject::disconnect(&window.ticker(), nullptr, &window, nullptr);
        connect(&notifier_, &QSocketNotifier::activated, this, &TickCommands::readLines);
    }

private:
    void readLines() {
        char buffer[256];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            return;  // the notifier calls again
        }
        if (count <= 0) {
            notifier_.setEnabled(false);  // the test closed its end
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(count));
        // A tick that ends a game opens the name prompt, and its event loop
        // must not take the next command halfway.
        notifier_.setEnabled(false);
        for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            run(line);
        }
        notifier_.setEnabled(true);
    }

    void run(const std::string& line) {
        int count = 1;
        if (line != "tick" && std::sscanf(line.c_str(), "tick %d", &count) != 1) {
            std::fprintf(stderr, "steppable_game: not a command: %s\n", line.c_str());
            return;
        }
        for (int i = 0; i < count; ++i) {
            window_.playfield().tick();
            ++ticked_;
        }
        window_.repaint();
        QGuiApplication::sync();  // the display server has drawn it
        std::printf("ticked %d\n", ticked_);
        std::fflush(stdout);
    }

    vexle::MainWindow& window_;
    QSocketNotifier notifier_;
    std::string pending_;
    int ticked_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 0;
    if (argc < 2 || std::sscanf(argv[1], "%u", &seed) != 1) {
        std::fprintf(stderr, "usage: steppable_game SEED < commands\n");
        return 2;
    }
    vexle::SeededRandom random(seed);
    // The seed is the test's; the game sees the rest of the command line.
    argv[1] = argv[0];
    int gameArgc = argc - 1;
    return vexle::runGame(gameArgc, argv + 1, random,
                          [](vexle::MainWindow& window) { new TickCommands(window); });
}
