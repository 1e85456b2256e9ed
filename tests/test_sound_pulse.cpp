// SPDX-License-Identifier: MIT
// The cues through a real PulseAudio server, started here in user mode with a
// runtime folder of its own and a null sink, whose monitor parec records. The
// server is killed and started again during a game: the cues come back, and
// the window never waits on the sound.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "loop_gap.h"
#include "desktop/sound.h"
#include "try_wait.h"
#include "window_world.h"
#include "desktop/mainwindow.h"

using namespace vexle;
using vexle::testing::startGameWithSound;
using vexle::testing::WindowWorld;

namespace {

const int waitMs = vexle::testing::scaledMs(10000);
constexpr int bytesPerSecond = 44100 * 4;  // parec's default: 16-bit stereo
constexpr int windowMs = 20;

// The loudness (RMS) of each 20 ms of a recording, from a byte offset on.
std::vector<double> loudness(const QString& recording, qint64 from = 0) {
    QFile file(recording);
    std::vector<double> levels;
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) {
        return levels;
    }
    const QByteArray bytes = file.readAll();
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
    const qsizetype perWindow = bytesPerSecond / 2 * windowMs / 1000;
    for (qsizetype start = 0; start + perWindow <= bytes.size() / 2; start += perWindow) {
        double sum = 0;
        for (qsizetype i = start; i < start + perWindow; ++i) {
            sum += double(samples[i]) * samples[i];
        }
        levels.push_back(std::sqrt(sum / double(perWindow)));
    }
    return levels;
}

int windowsLouderThan(const std::vector<double>& levels, double level) {
    return int(std::count_if(levels.begin(), levels.end(), [&](double l) { return l > level; }));
}

// The loud windows' levels, in order, so a failure shows where a cue broke off.
QString levelsText(const std::vector<double>& levels) {
    QStringList shown;
    for (const double level : levels) {
        if (level > 1000) {
            shown << QString::number(qRound(level));
        } else if (shown.isEmpty() || shown.last() != "-") {
            shown << "-";
        }
    }
    return shown.join(' ');
}

// A sine tone of 16-bit stereo samples, as a WAV file.
bool writeTone(const QString& name, double hertz, int milliseconds, int amplitude) {
    const int frames = 44100 * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const auto sample = qint16(amplitude * std::sin(2 * M_PI * hertz * i / 44100));
        data.append(reinterpret_cast<const char*>(&sample), 2)
            .append(reinterpret_cast<const char*>(&sample), 2);
    }
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    const QByteArray wav = "RIFF" + le32(quint32(36 + data.size())) + "WAVEfmt " + le32(16) +
                           le16(1) + le16(2) + le32(44100) + le32(44100 * 4) + le16(4) + le16(16) +
                           "data" + le32(quint32(data.size())) + data;
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

}  // namespace

class SoundPulseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        QVERIFY(QDir(root_.path()).mkpath("run") && QDir(root_.path()).mkpath("home"));
        QFile::setPermissions(root_.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(root_.filePath("client.conf"));  // a killed server stays away
        QVERIFY(config.open(QIODevice::WriteOnly) && config.write("autospawn = no\n") > 0);
        config.close();
        qputenv("XDG_RUNTIME_DIR", root_.filePath("run").toLocal8Bit());
        qputenv("HOME", root_.filePath("home").toLocal8Bit());
        qputenv("PULSE_CLIENTCONFIG", root_.filePath("client.conf").toLocal8Bit());
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        QDir::setCurrent(root_.path());
        for (const char* cue : {"stehit.wav", "shoo.wav", "rarn.wav", "machgun.wav"}) {
            QFile::remove(cue);
            QVERIFY(QFile::copy(QString(PLAY_DIR) + "/" + cue, cue));
        }
        QVERIFY(writeTone("low.wav", 440, 400, 8000));
        QVERIFY(writeTone("high.wav", 1000, 300, 8000));
    }
    void init() { QVERIFY(startServer()); }
    void cleanup() {
        stop(recorder_);
        stop(server_);
    }

    void aHitIsHeardUnlessTheSoundBoxIsCleared_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("checked") << true;
        QTest::newRow("cleared") << false;
    }
    void aHitIsHeardUnlessTheSoundBoxIsCleared() {
        QFETCH(bool, soundOn);
        WindowWorld world;
        MainWindow window(world.parts());
        QVERIFY(startGameWithSound(window, soundOn, waitMs));
        QVERIFY(startRecorder());
        window.playfield().click({Item::bad0});
        window.services().setTickerInterval(0);  // the game ends
        VEXLE_TRY_VERIFY(!window.sound().isDeviceOpen(), waitMs);
        QVERIFY(recordMore(300));
        QCOMPARE(windowsLouderThan(loudness(recording()), 1000) > 0, soundOn);
    }

    // Two cues at once: both are heard together, for as long as each lasts.
    void overlappingCuesPlayWhole() {
        SoundPlayer sound;
        sound.open();
        sound.setGameRunning(true);
        VEXLE_TRY_VERIFY(sound.isDeviceOpen(), waitMs);
        QVERIFY(startRecorder());
        sound.play("low.wav");
        sound.play("high.wav");
        sound.setGameRunning(false);
        VEXLE_TRY_VERIFY(!sound.isDeviceOpen(), waitMs);
        QVERIFY(recordMore(300));
        const auto levels = loudness(recording());
        const int either = windowsLouderThan(levels, 3000);  // one tone: RMS 5660
        const int both = windowsLouderThan(levels, 7000);    // two: RMS 8000
        qInfo("20 ms windows with a tone: %d, with both: %d", either, both);
        const QString heard = "heard, window by window: " + levelsText(levels);
        QVERIFY2(either >= 400 / windowMs - 1,
                 qPrintable("the longer cue was cut short; " + heard));
        QVERIFY2(both >= 300 / windowMs - 2,
                 qPrintable("the cues were not heard together; " + heard));
    }

    // The server dies during a game and comes back: meanwhile the shots go on
    // without the window waiting; afterwards the cues are heard again.
    void theSoundComesBackAfterTheServerRestarts() {
        WindowWorld world;
        MainWindow window(world.parts());
        playHeard(window);
        if (QTest::currentTestFailed()) {
            return;
        }

        stop(recorder_);
        stop(server_);
        const int before = window.sound().requestsDone();
        const LoopFigures loop =
            watchLoopDuring(10, 100, [&] { window.playfield().click({Item::bad0}); });
        VEXLE_TRY_COMPARE(window.sound().requestsDone(), before + 10, waitMs);
        qInfo("server away: longest shot %lld ms, longest gap of the event loop %lld ms",
              loop.longestStepMs, loop.longestGapMs);
        QVERIFY2(loop.longestStepMs < vexle::testing::scaledMs(50), "the window waited on the sound");

        QVERIFY(startServer());
        QElapsedTimer back;
        back.start();
        const int opened = window.sound().devicesOpened();
        const int started = window.sound().cuesStarted();
        const auto shotOnANewStream = [&] {  // a shot at each try, every 50 ms
            window.playfield().click({Item::bad0});
            return window.sound().devicesOpened() > opened &&
                   window.sound().cuesStarted() > started;
        };
        VEXLE_TRY_VERIFY(shotOnANewStream(), waitMs);
        qInfo("a cue started on a new stream %lld ms after the server was back", back.elapsed());
        QVERIFY(startRecorder());
        QVERIFY(heardAfterShots(window));
        window.services().setTickerInterval(0);
        VEXLE_TRY_VERIFY(!window.sound().isDeviceOpen(), waitMs);
    }

    // The sink is suspended: the server stays up but no longer asks the game's
    // stream for samples, and SDL reports nothing. The game notices that its
    // device stopped asking and, once the sink is back, plays on a new stream.
    void aDeviceThatStopsAskingForSamplesIsOpenedAnew() {
        WindowWorld world;
        MainWindow window(world.parts());
        playHeard(window);
        if (QTest::currentTestFailed()) {
            return;
        }
        stop(recorder_);  // its source is suspended with the sink

        const int lost = window.sound().devicesLost();
        const int opened = window.sound().devicesOpened();
        QVERIFY(pactl({"suspend-sink", "t", "1"}));
        const auto shotFindsTheDeviceHung = [&] {
            window.playfield().click({Item::bad0});
            return window.sound().devicesLost() > lost;
        };
        VEXLE_TRY_VERIFY(shotFindsTheDeviceHung(), waitMs);
        QCOMPARE(window.sound().devicesOpened(), opened);
        QVERIFY(pactl({"suspend-sink", "t", "0"}));

        const int started = window.sound().cuesStarted();
        const auto shotOnANewStream = [&] {
            window.playfield().click({Item::bad0});
            return window.sound().devicesOpened() > opened &&
                   window.sound().cuesStarted() > started;
        };
        VEXLE_TRY_VERIFY(shotOnANewStream(), waitMs);
        QVERIFY(startRecorder());
        QVERIFY(heardAfterShots(window));
        window.services().setTickerInterval(0);
        VEXLE_TRY_VERIFY(!window.sound().isDeviceOpen(), waitMs);
    }

private:
    static bool pactl(const QStringList& arguments) {
        QProcess command;
        command.start("pactl", arguments);
        return command.waitForFinished(waitMs) && command.exitStatus() == QProcess::NormalExit &&
               command.exitCode() == 0;
    }

    bool startServer() {
        server_.setProgram("pulseaudio");
        server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                              "-L", "module-native-protocol-unix", "-L",
                              "module-null-sink sink_name=t"});
        server_.setStandardErrorFile(root_.filePath("server.log"), QIODevice::Append);
        server_.start();
        if (!server_.waitForStarted()) {
            return false;
        }
        // Ready once the sink is there.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs) {
            QProcess list;
            list.start("pactl", {"list", "short", "sinks"});
            if (list.waitForFinished() && list.readAllStandardOutput().contains("\tt\t")) {
                return true;
            }
            QTest::qWait(20);
        }
        return false;
    }

    // Records the sink from now on, once the recording flows.
    // A game whose shots are heard at the recorder, the ticker held.
    void playHeard(MainWindow& window) {
        window.sound().open();
        window.playfield().playit();
        window.ticker().stop();
        VEXLE_TRY_VERIFY(window.sound().isDeviceOpen(), waitMs);
        QVERIFY(startRecorder());
        QVERIFY(heardAfterShots(window));
    }

    bool startRecorder() {
        QFile::remove(recording());
        recorder_.setProgram("parec");
        recorder_.setArguments({"-d", "t.monitor", "--raw", "--latency-msec=10"});
        recorder_.setStandardOutputFile(recording());
        recorder_.start();
        return recorder_.waitForStarted() && recordMore(100);
    }

    bool recordMore(int milliseconds) {
        const qint64 wanted =
            QFileInfo(recording()).size() + qint64(bytesPerSecond) * milliseconds / 1000;
        QElapsedTimer waited;
        waited.start();
        while (QFileInfo(recording()).size() < wanted && waited.elapsed() < waitMs) {
            QTest::qWait(10);
        }
        return QFileInfo(recording()).size() >= wanted;
    }

    // Shoots a villain every 100 ms until a hit is heard.
    bool heardAfterShots(MainWindow& window) {
        const qint64 from = QFileInfo(recording()).size();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs) {
            window.playfield().click({Item::bad0});
            if (recordMore(100) && windowsLouderThan(loudness(recording(), from), 1000) > 0) {
                return true;
            }
        }
        return false;
    }

    static void stop(QProcess& process) {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    QString recording() const { return root_.filePath("recording.raw"); }

    QTemporaryDir root_;
    QProcess server_;
    QProcess recorder_;
};

QTEST_MAIN(SoundPulseTest)
#include "test_sound_pulse.moc"
