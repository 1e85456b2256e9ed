// SPDX-License-Identifier: MIT
// How the event loop fares while a test acts on it in steps.
#pragma once

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

struct LoopFigures {
    qint64 longestGapMs = 0;   // without serving a timer due every 5 ms
    qint64 longestStepMs = 0;  // inside one step, such as a shot's handler
};

// The longest gap counts every stall of the machine too; the longest step only
// the handler's own time, which no busy machine stretches to tens of ms.
inline LoopFigures watchLoopDuring(int steps, int stepMs, const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    LoopFigures figures;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, clock.elapsed() - last);
        last = clock.elapsed();
    });
    probe.start(5);
    for (int i = 0; i < steps; ++i) {
        const qint64 stepStart = clock.elapsed();
        step();
        figures.longestStepMs = std::max(figures.longestStepMs, clock.elapsed() - stepStart);
        QTest::qWait(stepMs);
    }
    figures.longestGapMs = std::max(figures.longestGapMs, clock.elapsed() - last);
    return figures;
}
