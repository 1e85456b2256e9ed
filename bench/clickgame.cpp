// SPDX-License-Identifier: MIT
// The game for the click figures (snappy.sh): the real program and window, a
// game started and its ticker stopped, so nothing moves, no figure comes out
// and the game never ends; the pistol villain stands at the window's pixel
// (100, 100), in front, and stands there again 100 ms after each hit. So
// every press there takes the whole path of a hit: the cue, the score, the
// message, the re-arm that hides the figure, and the repaint.
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "platform/system.h"
#include "windows/program.h"
#include "windows/mainwindow.h"

namespace {

class StandingTarget : public QObject {
public:
    explicit StandingTarget(QWidget& figure) : QObject(&figure), figure_(figure) {
        figure.installEventFilter(this);
    }

    void standAgain() {
        figure_.move(100 - figure_.width() / 2, 100 - figure_.height() / 2);
        figure_.raise();
        figure_.show();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            QTimer::singleShot(100, this, [this] { standAgain(); });
        }
        return false;
    }

private:
    QWidget& figure_;
};

}  // namespace

int main(int argc, char** argv) {
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random, [](vexle::MainWindow& window) {
        QObject::disconnect(&window.ticker(), nullptr, &window, nullptr);
        QTimer::singleShot(0, &window, [&window] {
            window.playfield().playit();
            auto* target = new StandingTarget(*window.item({vexle::Item::bad0}));
            target->standAgain();
        });
    });
}
