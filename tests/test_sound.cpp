// Sound cues really play: SDL's disk driver writes the mixed output to a file,
// which is read back here.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "platform/sound.h"
#include "window_world.h"
#include "windows/vexle1.h"

using namespace vexle;
using vexle::testing::WindowWorld;

namespace {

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

qint64 sizeOf(const QString& file) { return QFileInfo(file).size(); }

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

    void aCueIsHeard() {
        QVERIFY(QFile::copy(QString(PLAY_DIR) + "/stehit.wav", "stehit.wav"));
        {
            SoundPlayer sound;
            sound.open();
            QVERIFY(sound.isOpen());
            sound.play("stehit.wav");
            QTest::qWait(400);
        }
        QVERIFY(sizeOf(output_) > 0);
        QVERIFY2(loudestSample(output_) > 8000, "the hit is not heard");
    }

    // Read when played: a file missing at first and added later is heard then;
    // a broken one is silence.
    void missingAndBrokenFilesAreSilence() {
        QFile broken("shoo.wav");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("RIFF0000WAVEnot really");
        broken.close();
        SoundPlayer sound;
        sound.open();
        sound.play("stehit.wav");
        sound.play("shoo.wav");
        QTest::qWait(300);
        QCOMPARE(loudestSample(output_), 0);
        QVERIFY(QFile::copy(QString(PLAY_DIR) + "/stehit.wav", "stehit.wav"));
        sound.play("stehit.wav");
        QTest::qWait(300);
        QVERIFY(loudestSample(output_) > 8000);
    }

    void noAudioDeviceIsSilenceToo() {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        SoundPlayer sound;
        sound.open();
        QVERIFY(!sound.isOpen());
        sound.play("stehit.wav");
    }

    void theSoundBoxDecidesOnAHit_data() {
        QTest::addColumn<bool>("soundOn");
        QTest::newRow("checked") << true;
        QTest::newRow("cleared") << false;
    }
    void theSoundBoxDecidesOnAHit() {
        QFETCH(bool, soundOn);
        QVERIFY(QFile::copy(QString(PLAY_DIR) + "/stehit.wav", "stehit.wav"));
        {
            WindowWorld world;
            Vexle1 window(world.parts());
            window.sound().open();
            QVERIFY(window.sound().isOpen());
            window.services().setCheckValue({Item::Check1},
                                            soundOn ? Check::checked : Check::cleared);
            window.playfield().playit();
            window.ticker().stop();
            window.playfield().click({Item::bad0});
            QCOMPARE(window.playfield().state().score, 5);
            QTest::qWait(400);
        }
        QVERIFY(sizeOf(output_) > 0);
        QCOMPARE(loudestSample(output_) > 8000, soundOn);
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString output_;
};

QTEST_MAIN(SoundTest)
#include "test_sound.moc"
