// The main window's surroundings for a test: a score file of its own in a
// fresh folder, the real clock and random generator, and a sound player that
// stays closed unless the test opens it.
#pragma once

#include <QTemporaryDir>
#include <string>

#include "platform/sound.h"
#include "platform/system.h"
#include "scores/scorefile.h"
#include "windows/vexle1.h"

namespace vexle::testing {

struct WindowWorld {
    QTemporaryDir folder;
    ScoreFile scores{folder.filePath("vexle.dat").toStdString()};
    SystemRandom random;
    SystemClock clock;
    SoundPlayer sound;

    GameWorld parts() { return {scores, random, clock, sound}; }
    QString scorePath() const { return QString::fromStdString(scores.path()); }
};

}  // namespace vexle::testing
