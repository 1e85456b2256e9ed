// How long the event loop goes without serving its timers while a test acts.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>

// The longest time the event loop went without serving a timer that should
// fire every 5 ms, while the action runs in steps on the loop too.
qint64 longestGapDuring(int steps, int stepMs, const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    probe.start(5);
    for (int i = 0; i < steps; ++i) {
        step();
        QTest::qWait(stepMs);
    }
    return std::max(longest, clock.elapsed() - last);
}
