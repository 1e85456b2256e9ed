// SPDX-License-Identifier: MIT
// The game's WAV reader against the table of cue files: each accepted format
// is read sample for sample, each refused kind is refused with its reason,
// and a read sound is converted for the device without growing past a limit.

#include <QTest>
#include <algorithm>

#include "desktop/wavfile.h"
#include "wavcases.h"

using namespace vexle;
using vexle::wavcases::WavCase;

namespace {

constexpr std::size_t largestData = 4 << 20;

const std::vector<WavCase>& cases() {
    static const std::vector<WavCase> all = wavcases::allCases();
    return all;
}

PcmSound ramp(int rate, int channels, int frames) {
    PcmSound sound{rate, channels, {}};
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel) {
            sound.samples.push_back(static_cast<std::int16_t>(frame * 100 * (channel ? -1 : 1)));
        }
    }
    return sound;
}

}  // namespace

class WavFileTest : public QObject {
    Q_OBJECT

private slots:
    void eachFileOfTheTable_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < cases().size(); ++i) {
            QTest::newRow(cases()[i].name.c_str()) << int(i);
        }
    }
    void eachFileOfTheTable() {
        QFETCH(int, index);
        const WavCase& file = cases()[static_cast<std::size_t>(index)];
        const WavReading reading = readWav(file.bytes, largestData);
        if (!file.plays) {
            QVERIFY2(!reading.sound, "a file the game must not play was read");
            QVERIFY2(reading.whyNot.find(file.why) != std::string::npos, reading.whyNot.c_str());
            return;
        }
        QVERIFY2(reading.sound, reading.whyNot.c_str());
        const PcmSound& sound = *reading.sound;
        QCOMPARE(sound.sampleRate, file.sampleRate);
        QCOMPARE(sound.channels, file.channels);
        QCOMPARE(sound.samples.size(), file.frames * std::size_t(file.channels));
        // The generator's ramp: the left channel of frame 1 is 1024 above frame 0's.
        QCOMPARE(sound.samples[0], std::int16_t(-16384));
        QCOMPARE(sound.samples[std::size_t(file.channels)], std::int16_t(-15360));
        if (file.channels == 2) {
            QCOMPARE(sound.samples[1], std::int16_t(16384));
        }
    }

    // Eight-bit samples are unsigned: 128 is silence.
    void eightBitSamplesAreCentred() {
        const WavCase& file = *std::find_if(cases().begin(), cases().end(),
                                            [](const WavCase& c) { return c.name == "pcm8-mono-8000"; });
        std::vector<std::uint8_t> bytes = file.bytes;
        const std::size_t data = bytes.size() - file.frames;
        bytes[data] = 0;
        bytes[data + 1] = 128;
        bytes[data + 2] = 255;
        const WavReading reading = readWav(bytes, largestData);
        QVERIFY(reading.sound);
        QCOMPARE(reading.sound->samples[0], std::int16_t(-32768));
        QCOMPARE(reading.sound->samples[1], std::int16_t(0));
        QCOMPARE(reading.sound->samples[2], std::int16_t(32512));
    }

    void soundDataPastTheLimitIsRefused() {
        const WavCase& file = cases().front();
        QVERIFY(readWav(file.bytes, file.frames * 2).sound);
        const WavReading reading = readWav(file.bytes, file.frames - 1);
        QVERIFY(!reading.sound);
        QVERIFY(reading.whyNot.find("larger than") != std::string::npos);
    }

    // Every prefix of a playable file is refused or read; none is read past its end
    // (the sanitizer build would stop on it).
    void cutFilesAreRefused() {
        const WavCase& file = cases().front();
        for (std::size_t size = 0; size < file.bytes.size(); ++size) {
            const std::span<const std::uint8_t> cut(file.bytes.data(), size);
            QVERIFY(!readWav(cut, largestData).sound);
        }
    }

    void conversions_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("toRate");
        QTest::addColumn<int>("toChannels");
        QTest::newRow("mono 22050 to stereo 44100") << 22050 << 1 << 44100 << 2;
        QTest::newRow("stereo 44100 as it is") << 44100 << 2 << 44100 << 2;
        QTest::newRow("stereo 192000 down to 48000") << 192000 << 2 << 48000 << 2;
        QTest::newRow("stereo to a mono device") << 44100 << 2 << 44100 << 1;
        QTest::newRow("mono to six channels") << 8000 << 1 << 48000 << 6;
    }
    void conversions() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, toRate);
        QFETCH(int, toChannels);
        const int frames = 300;  // the ramp stays within 16 bits
        const PcmSound sound = ramp(rate, channels, frames);
        const auto converted = convertForDevice(sound, toRate, toChannels, 1 << 20);
        QVERIFY(converted);
        const std::size_t outFrames = std::size_t(frames) * std::size_t(toRate) / std::size_t(rate);
        QCOMPARE(converted->size(), outFrames * std::size_t(toChannels));
        // Frame k of the output lies at k * rate / toRate of the input, between its neighbours.
        for (std::size_t frame = 0; frame < outFrames; ++frame) {
            const double at = double(frame) * rate / toRate;
            const double left = std::min(at, double(frames - 1)) * 100;
            const std::int16_t first = (*converted)[frame * std::size_t(toChannels)];
            if (toChannels == 1) {
                QCOMPARE(first, std::int16_t(channels == 2 ? 0 : left));
                continue;
            }
            QVERIFY2(std::abs(first - left) <= 1, qPrintable(QString::number(frame)));
            const std::int16_t second = (*converted)[frame * std::size_t(toChannels) + 1];
            QVERIFY(std::abs(second - (channels == 2 ? -left : left)) <= 1);
            for (int extra = 2; extra < toChannels; ++extra) {
                QCOMPARE((*converted)[frame * std::size_t(toChannels) + std::size_t(extra)], 0);
            }
        }
    }

    // A long cue at the lowest rate grows elevenfold and more: past the limit
    // it is refused before anything is made.
    void conversionPastTheLimitIsRefused() {
        const PcmSound sound = ramp(lowestSampleRate, 1, 40000);
        const std::size_t needed = std::size_t(40000) * 44100 / lowestSampleRate * 2 * 2;
        QVERIFY(convertForDevice(sound, 44100, 2, needed));
        QVERIFY(!convertForDevice(sound, 44100, 2, needed - 1));
    }
};

QTEST_MAIN(WavFileTest)
#include "test_wavfile.moc"
