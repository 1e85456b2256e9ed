// SPDX-License-Identifier: MIT
// The game for the click figures (snappy.sh): the real program and window, a
// game started and its ticker stopped, so nothing moves, no figure comes out
// and the game never ends; the pistol villain stands at the window's pixel
// (100, 100), in front, and stands there again 100 ms after each hit. So
// every press there takes the whole path of a hit: the cue, the score, the
// message, the re-arm that hides the figure, and the repaint.
#include <QEvent>
#include <QTimer>

#include "services/system.h"
#include "desktop/mainwindow.h"
#include "desktop/program.h"

namespace {

using vexle::FieldView;
using vexle::Item;

// Stands the pistol villain at (100, 100) in front of everything, and again
// 100 ms after each press on the field, once the hit has hidden him.
class StandingTarget : public QObject {
public:
    explicit StandingTarget(FieldView& field) : QObject(&field), field_(field) {
        field.installEventFilter(this);
    }

    void standAgain() {
        const QSize size = field_.geometry({Item::bad0}).size();
        field_.moveTo({Item::bad0}, QPoint(100 - size.width() / 2, 100 - size.height() / 2));
        field_.raise({Item::bad0});
        field_.setShown({Item::bad0}, true);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // A quick second press comes as a double click.
        const auto type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            QTimer::singleShot(100, this, [this] { standAgain(); });
        }
        return false;
    }

private:
    FieldView& field_;
};

}  // namespace

int main(int argc, char** argv) {
    vexle::SystemRandom random;
    return vexle::runGame(argc, argv, random, [](vexle::MainWindow& window) {
        QObject::disconnect(&window.ticker(), nullptr, &window, nullptr);
        QTimer::singleShot(0, &window, [&window] {
            window.playfield().playit();
            auto* target = new StandingTarget(window.field());
            target->standAgain();
        });
    });
}
