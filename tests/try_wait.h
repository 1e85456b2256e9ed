// SPDX-License-Identifier: MIT
// Waiting on a condition while events run, with an int timeout in milliseconds.
// Qt 6.8's own QTRY_* macros narrow a long to an int inside, which our warnings
// (-Wconversion, as errors) reject in every test that uses them; these do the
// same job through QTest::qWaitFor and then report like QVERIFY and QCOMPARE.
#pragma once

#include <QTest>

#define VEXLE_TRY_VERIFY(expr, timeoutMs) \
    QVERIFY(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, (timeoutMs)))

#define VEXLE_TRY_VERIFY2(expr, message, timeoutMs) \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, (timeoutMs)), message)

// The comparison is made again after the wait, so a failure shows both values.
#define VEXLE_TRY_COMPARE(actual, expected, timeoutMs)                             \
    do {                                                                           \
        if (!QTest::qWaitFor([&] { return (actual) == (expected); }, (timeoutMs))) \
            QCOMPARE(actual, expected);                                            \
    } while (false)
