// SPDX-License-Identifier: MIT
// The main window's surroundings for a test: a score file of its own in a
// fresh folder, the real clock and random generator, and a sound player that
// stays closed unless the test opens it.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "desktop/sound.h"
#include "services/system.h"
#include "desktop/tablefile.h"
#include "scores/scorefile.h"
#include "time_factor.h"
#include "desktop/mainwindow.h"

namespace vexle::testing {

struct WindowWorld {
    QTemporaryDir folder;
    ScoreFile scores = fileScores(folder.filePath("vexle.dat").toStdString());
    SystemRandom random;
    SystemClock clock;
    SoundPlayer sound;

    GameWorld parts() { return {scores, random, clock, sound}; }
    QString scorePath() const { return QString::fromStdString(scores.path()); }
};

// Opens the window's sound, sets the sound box, starts a game with the ticker
// held, and waits until the sound device is open for it.
inline bool startGameWithSound(MainWindow& window, bool soundOn, int waitMs) {
    window.sound().open();
    window.services().setCheckValue({Item::Check1}, soundOn ? Check::checked : Check::cleared);
    window.playfield().playit();
    window.ticker().stop();
    return QTest::qWaitFor([&window] { return window.sound().isDeviceOpen(); }, waitMs);
}

}  // namespace vexle::testing
