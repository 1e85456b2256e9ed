// SPDX-License-Identifier: MIT
// Sound cues really play: SDL's disk driver writes the mixed output to a file,
// which is read back here once the device has closed. Each test waits on what
// the sound thread reports, never on the clock.

#include <fcntl.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "loop_gap.h"
#include "desktop/sound.h"
#include "try_wait.h"
#include "wavcases.h"
#include "window_world.h"
#include "desktop/mainwindow.h"

using namespace vexle;
using vexle::testing::startGameWithSound;
using vexle::testing::WindowWorld;

namespace {

constexpr int loud = 8000;
const int waitMs = vexle::testing::scaledMs(10000);

// The loudest sample the mixer wrote, 16-bit.
int loudestSample(const QString& rawFile) {
    QFile file(rawFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    int loudest = 0;
    for (qsizetype i = 0; i < bytes.size() / 2; ++i) {
        loudest = std::max(loudest, std::abs(static_cast<int>(samples[i])));
    }
    return loudest;
}

bool copyCue(const QString& name, const QString& as) {
    QFile::remove(as);
    return QFile::copy(QString(PLAY_DIR) + "/" + name, as);
}

long residentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(folder_->path());
        output_ = folder_->filePath("mixed.raw");
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", output_.toLocal8Bit());
    }

    // Between games the device is closed; it opens for a game and closes once
    // the game has ended and its last cue has played out, the whole of it.
    void theDeviceIsOpenOnlyForAGame() {
        QVERIFY(copyCue("rarn.wav", "rarn.wav"));
        SoundPlayer sound;
        sound.open();
        QVERIFY(sound.isLoaded());
        QVERIFY(!sound.isDeviceOpen());
        sound.setGameRunning(true);
        VEXLE_TRY_VERIFY(sound.isDeviceOpen(), waitMs);
        sound.play("rarn.wav");
        sound.setGameRunning(false);
        VEXLE_TRY_COMPARE(sound.requestsDone(), 3, waitMs);
        QCOMPARE(sound.cuesStarted(), 1);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QVERIFY2(loudestSample(output_) > loud, "the cue is not heard");
        // The cue lasts 0.78 s: all of it was mixed before the device closed.
        QVERIFY(QFileInfo(output_).size() >= qint64(0.78 * 44100) * 4);
    }

    // Asked for while the library is still loading, the first cue of a game
    // plays once it has loaded.
    void theFirstCueWaitsForTheLibrary() {
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        SoundPlayer sound;
        sound.setGameRunning(true);
        sound.openInBackground();
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.cuesStarted(), 1, waitMs);
        sound.setGameRunning(false);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QVERIFY(loudestSample(output_) > loud);
    }

    // A cue file that cannot be a cue is silence, and the next cue still plays.
    void filesThatAreNoCueAreSilence_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"missing", "broken", "fifo", "huge", "folder"}) {
            QTest::newRow(kind) << QString(kind);
        }
    }
    void filesThatAreNoCueAreSilence() {
        QFETCH(QString, kind);
        QVERIFY(makeNoCue(kind, "shoo.wav"));
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        sound.play("shoo.wav");
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.requestsDone(), 3, waitMs);
        QCOMPARE(sound.cuesStarted(), 1);
        sound.setGameRunning(false);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QVERIFY(loudestSample(output_) > loud);
    }

    // A converted cue is kept, yet a file changed in place (same name, same
    // size) is the one heard next: silence first, then the real cue.
    void aChangedFileIsTheOneHeard() {
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        QFile file("stehit.wav");
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray cue = file.readAll();
        QVERIFY(silenceInPlace(file, cue));
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.cuesStarted(), 1, waitMs);
        QVERIFY(file.seek(0) && file.write(cue) == cue.size() && file.flush());
        sound.play("stehit.wav");
        sound.setGameRunning(false);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QCOMPARE(sound.cuesStarted(), 2);
        QVERIFY2(loudestSample(output_) > loud, "the old, silent cue was played again");
    }

    // Every file of the table of cue files, as a cue: the game plays what it
    // can read and is silent on the rest, and the next cue still plays.
    void theTableOfCueFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plays");
        for (const auto& file : wavcases::allCases()) {
            QTest::newRow(file.name.c_str())
                << QByteArray(reinterpret_cast<const char*>(file.bytes.data()),
                              qsizetype(file.bytes.size()))
                << file.plays;
        }
    }
    void theTableOfCueFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plays);
        QFile file("shoo.wav");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        sound.play("shoo.wav");
        sound.play("shoo.wav");
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.requestsDone(), 4, waitMs);
        QCOMPARE(sound.cuesStarted(), plays ? 3 : 1);
    }

    // File times far past 2262 do not fit in 64 bits of nanoseconds: the cue
    // still plays, and plays again from what was kept of it.
    void aCueDatedFarAheadPlays() {
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        const timespec year2300[2] = {{10413792000, 0}, {10413792000, 0}};
        QVERIFY(::utimensat(AT_FDCWD, "stehit.wav", year2300, 0) == 0);
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        sound.play("stehit.wav");
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.requestsDone(), 3, waitMs);
        QCOMPARE(sound.cuesStarted(), 2);
        sound.setGameRunning(false);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QVERIFY(loudestSample(output_) > loud);
    }

    void noAudioDeviceIsSilenceToo() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        sound.play("stehit.wav");
        VEXLE_TRY_COMPARE(sound.requestsDone(), 2, waitMs);
        QCOMPARE(sound.devicesOpened(), 0);
        QCOMPARE(sound.cuesStarted(), 0);
    }

    void theSoundBoxDecidesOnAHit_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("checked") << true;
        QTest::newRow("cleared") << false;
    }
    void theSoundBoxDecidesOnAHit() {
        QFETCH(bool, soundOn);
        QVERIFY(copyCue("stehit.wav", "stehit.wav"));
        WindowWorld world;
        MainWindow window(world.parts());
        QVERIFY(startGameWithSound(window, soundOn, waitMs));
        window.playfield().click({Item::bad0});
        QCOMPARE(window.playfield().state().score, 5);
        window.services().setTickerInterval(0);  // the game ends
        VEXLE_TRY_VERIFY(!window.sound().isDeviceOpen(), waitMs);
        QCOMPARE(window.sound().cuesStarted(), soundOn ? 1 : 0);
        QCOMPARE(loudestSample(output_) > loud, soundOn);
    }

    // Thirty shots on a cue that is a FIFO, then on one of 100 MB: no shot holds
    // up the window and the memory stays where it was.
    void badCueFilesNeverStallTheWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QString("fifo");
        QTest::newRow("huge") << QString("huge");
    }
    void badCueFilesNeverStallTheWindow() {
        QFETCH(QString, kind);
        QVERIFY(makeNoCue(kind, "stehit.wav"));
        WindowWorld world;
        MainWindow window(world.parts());
        window.sound().open();
        window.playfield().playit();
        window.ticker().stop();
        const long before = residentKiB();
        const LoopFigures loop =
            watchLoopDuring(30, 20, [&] { window.playfield().click({Item::bad0}); });
        VEXLE_TRY_COMPARE(window.sound().requestsDone(), 31, waitMs);
        const long grown = residentKiB() - before;
        qInfo(
            "%s cue: longest shot %lld ms, longest gap of the event loop %lld ms; memory grew "
            "%ld KiB",
            qPrintable(kind), loop.longestStepMs, loop.longestGapMs, grown);
        QVERIFY2(loop.longestStepMs < vexle::testing::scaledMs(50), "a shot stalled the window");
        QVERIFY2(grown < 16 * 1024, "memory grew");
        QCOMPARE(window.sound().cuesStarted(), 0);
    }

private:
    // A file standing where a cue belongs that holds no playable cue.
    static bool makeNoCue(const QString& kind, const QString& name) {
        QFile::remove(name);
        if (kind == "missing") {
            return true;
        }
        if (kind == "fifo") {
            return ::mkfifo(name.toLocal8Bit().constData(), 0600) == 0;
        }
        if (kind == "folder") {
            return QDir().mkdir(name);
        }
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        if (kind == "huge") {  // sparse: 100 MB that take no room on disk
            return file.resize(100 * 1024 * 1024);
        }
        return file.write("RIFF0000WAVEnot really") > 0;
    }

    // Zeroes the samples of a WAV file in place, keeping its size and header.
    static bool silenceInPlace(QFile& file, QByteArray bytes) {
        const qsizetype data = bytes.indexOf("data");
        if (data < 0) {
            return false;
        }
        const qsizetype samples = data + 8;
        bytes.replace(samples, bytes.size() - samples, QByteArray(bytes.size() - samples, 0));
        return file.seek(0) && file.write(bytes) == bytes.size() && file.flush();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    QString output_;
};

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
