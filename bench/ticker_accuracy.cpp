// SPDX-License-Identifier: MIT
// How closely the ticker keeps the intervals the game asks for over whole
// swings of the pace (205 down to 45 and back), on the real services, with the
// interval rewritten in every tick as the game does.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "desktop/fieldview.h"
#include "desktop/qtservices.h"
#include "desktop/sound.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int swings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    QWidget window;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    vexle::SoundPlayer silence;
    vexle::FieldView field(window, [](vexle::ItemRef) {});
    vexle::QtServices services(window, field, ticker, silence,
                               [](vexle::ItemRef) { return nullptr; });

    std::vector<double> errors;
    QElapsedTimer clock;
    int requested = 200;
    int step = 5;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double delivered = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        errors.push_back(std::abs(delivered - requested));
        if (errors.size() == static_cast<std::size_t>(64 * swings)) {
            QApplication::quit();
            return;
        }
        step = requested > 200 ? -5 : requested < 50 ? 5 : step;
        requested += step;
        clock.start();
        services.setTickerInterval(requested);
    });
    clock.start();
    services.setTickerInterval(requested);
    QApplication::exec();

    std::sort(errors.begin(), errors.end());
    const auto at = [&](double share) {
        return errors[static_cast<std::size_t>(share * static_cast<double>(errors.size() - 1))];
    };
    std::printf("ticks %zu  error ms: median %.3f  p99 %.3f  max %.3f\n", errors.size(), at(0.5),
                at(0.99), errors.back());
    return 0;
}
