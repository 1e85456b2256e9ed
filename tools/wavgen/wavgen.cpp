// SPDX-License-Identifier: MIT
// wavgen OUTDIR: synthesizes Vexle's sound cues as 16-bit mono PCM WAV files.
//
// The synthesis uses only + - * / and the square root on doubles (no sin/exp/pow from the C
// library; IEEE 754 rounds the square root exactly), so the bytes written do not depend on
// the platform's math library.

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF  // fused multiply-add would change rounding between machines
#endif

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

#include "services/cues.h"

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

int sampleCount(double seconds) { return static_cast<int>(seconds * kSampleRate); }

double timeAt(int index) { return static_cast<double>(index) / kSampleRate; }

// sin(2*pi*phase) for phase in [0, 1): folded onto [-pi/2, pi/2], then a Taylor series.
double sineOfPhase(double phase) {
    double x = 2.0 * kPi * (phase < 0.5 ? phase : phase - 1.0);
    if (x > kPi / 2) {
        x = kPi - x;
    } else if (x < -kPi / 2) {
        x = -kPi - x;
    }
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

// Falls from 1 at t = 0 to 0 at t = length; a higher power gives a snappier decay.
double decay(double t, double length, int power) {
    if (t < 0 || t >= length) {
        return 0;
    }
    const double remaining = 1 - t / length;
    double level = 1;
    for (int i = 0; i < power; ++i) {
        level *= remaining;
    }
    return level;
}

double attack(double t, double length) { return t < length ? t / length : 1; }

double lerp(double from, double to, double amount) { return from + (to - from) * amount; }

// xorshift32 with a fixed seed, so every build produces identical noise.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}

    double next() {  // uniform in [-1, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

class Oscillator {
public:
    double sine(double frequency) {
        const double value = sineOfPhase(phase_);
        phase_ += frequency / kSampleRate;
        if (phase_ >= 1) {
            phase_ -= 1;
        }
        return value;
    }

    // Band-limited sawtooth. Harmonics fade out towards the cutoff rather than vanish, so a
    // falling pitch neither aliases nor clicks as harmonics come in.
    double saw(double frequency, double harmonicCutoff) {
        double value = 0;
        for (int k = 1; k * frequency < harmonicCutoff; ++k) {
            value += sineOfPhase(wrap(phase_ * k)) * (1 - k * frequency / harmonicCutoff) / k;
        }
        sine(frequency);  // advance the phase
        return value;
    }

private:
    static double wrap(double phase) { return phase - static_cast<int>(phase); }

    double phase_ = 0;
};

class OnePole {
public:
    double lowpass(double input, double cutoffHz) {
        const double w = 2 * kPi * cutoffHz / kSampleRate;
        state_ += w / (1 + w) * (input - state_);
        return state_;
    }

    double highpass(double input, double cutoffHz) { return input - lowpass(input, cutoffHz); }

private:
    double state_ = 0;
};

// Two one-poles on each side give a band steep enough to hear its centre move.
class BandPass {
public:
    double process(double input, double centerHz) {
        const double low = low2_.lowpass(low1_.lowpass(input, 1.4 * centerHz), 1.4 * centerHz);
        return high2_.highpass(high1_.highpass(low, 0.7 * centerHz), 0.7 * centerHz);
    }

private:
    OnePole low1_, low2_, high1_, high2_;
};

// A shot striking its target: a broadband crack, a woody knock and a low thump.
Samples makeHit() {
    Samples out(sampleCount(0.22));
    Noise noise(0x5eed1u);
    OnePole crackFilter, bodyFilter;
    Oscillator thump, knock;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = timeAt(i);
        const double n = noise.next();
        const double crack = crackFilter.highpass(n, 1800) * decay(t, 0.035, 3);
        const double body = bodyFilter.lowpass(n, 1400) * decay(t, 0.09, 4);
        const double low = thump.sine(lerp(170, 60, t < 0.06 ? t / 0.06 : 1)) * decay(t, 0.18, 3);
        const double wood = knock.sine(760) * decay(t, 0.06, 2);
        out[i] = 1.1 * crack + 1.2 * body + 0.9 * low + 0.35 * wood;
    }
    return out;
}

// A missed shot: a falling ricochet whine over a short whoosh of band-passed noise.
Samples makeShoo() {
    Samples out(sampleCount(0.45));
    Noise noise(0x5eed2u);
    BandPass band;
    OnePole tickFilter;
    Oscillator whine, overtone;
    const double length = timeAt(static_cast<int>(out.size()));
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = timeAt(i);
        const double u = t / length;
        const double n = noise.next();
        const double pitch = lerp(1100, 3200, (1 - u) * (1 - u));
        const double ping = (whine.sine(pitch) + 0.25 * overtone.sine(2 * pitch)) *
                            attack(t, 0.006) * decay(t, length, 2);
        const double swell = 6.75 * u * (1 - u) * (1 - u);  // peaks a third of the way in
        const double whoosh = band.process(n, lerp(600, 2800, 1 - u)) * swell;
        const double tick = tickFilter.highpass(n, 2500) * decay(t, 0.01, 2);
        out[i] = 0.55 * ping + 0.9 * whoosh + 0.8 * tick;
    }
    return out;
}

// Out of shots: a sawtooth sliding down two octaves, with a rolling "rr" and a darkening tone.
Samples makeRarn() {
    Samples out(sampleCount(0.78));
    OnePole tone, toneSmooth;
    Oscillator voice, vibrato, roll;
    const double length = timeAt(static_cast<int>(out.size()));
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = timeAt(i);
        const double u = t / length;
        const double pitch = lerp(392, 98, u * u) * (1 + 0.012 * vibrato.sine(6));
        const double rolled = 1 - 0.5 * (0.5 + 0.5 * roll.sine(26));
        const double fadeTail = u < 0.6 ? 1 : decay(u - 0.6, 0.4, 2);
        const double raw = voice.saw(pitch, 6000) * rolled;
        const double cutoff = lerp(2200, 450, u);
        out[i] =
            toneSmooth.lowpass(tone.lowpass(raw, cutoff), cutoff) * attack(t, 0.015) * fadeTail;
    }
    return out;
}

// One gunshot added at `start`: a crack, a noisy body and a short low thump.
void addGunshot(Samples& out, int start, double gain, double tailSeconds, Noise& noise) {
    OnePole crackFilter, bodyFilter;
    Oscillator thump;
    const int end = start + sampleCount(tailSeconds > 0.06 ? tailSeconds : 0.06);
    for (int i = start; i < end && i < static_cast<int>(out.size()); ++i) {
        const double t = timeAt(i - start);
        const double n = noise.next();
        const double crack = crackFilter.highpass(n, 2200) * decay(t, 0.012, 2);
        const double body = bodyFilter.lowpass(n, 1600) * decay(t, tailSeconds, 3);
        const double low = thump.sine(lerp(140, 55, t < 0.04 ? t / 0.04 : 1)) * decay(t, 0.06, 3);
        out[i] += gain * (0.8 * crack + 1.4 * body + 1.0 * low);
    }
}

// A burst of rapid fire: seven shots at a steady 70 ms, each slightly different in strength.
Samples makeMachineGun() {
    constexpr int kShots = 7;
    constexpr double kInterval = 0.07;
    Samples out(sampleCount((kShots - 1) * kInterval + 0.15));
    Noise noise(0x5eed3u);
    for (int shot = 0; shot < kShots; ++shot) {
        const double gain = 0.85 + 0.15 * noise.next();
        const double tail = shot == kShots - 1 ? 0.13 : 0.055;
        addGunshot(out, sampleCount(shot * kInterval), gain, tail, noise);
    }
    return out;
}

// How loud each cue is: the mean power of its loudest 50 ms, in dB against a full-scale square
// wave (sox's dBFS). The events a player must notice most are heard most: the leader's burst
// and the last miss end the game, a hit must stand out from the misses around it, and the
// ordinary miss, the commonest cue, is the softest.
constexpr double kLeaderShootsLevel = -9.0;
constexpr double kLastMissLevel = -9.0;
constexpr double kHitLevel = -12.0;
constexpr double kMissLevel = -17.0;
constexpr double kLoudnessWindow = 0.05;  // seconds
constexpr double kCeiling = 0.97;         // no sample goes past this

double absolute(double value) { return value < 0 ? -value : value; }

double peakOf(const Samples& samples) {
    double loudest = 0;
    for (double s : samples) {
        loudest = absolute(s) > loudest ? absolute(s) : loudest;
    }
    return loudest;
}

// e^x by halving x until the series converges at once, then squaring back.
double exponential(double x) {
    int halvings = 0;
    while (absolute(x) > 1.0 / 64) {
        x /= 2;
        ++halvings;
    }
    double term = 1;
    double sum = 1;
    for (int n = 1; n < 10; ++n) {
        term *= x / n;
        sum += term;
    }
    for (int i = 0; i < halvings; ++i) {
        sum *= sum;
    }
    return sum;
}

double powerOfDecibels(double decibels) {
    constexpr double kLn10 = 2.30258509299404568402;
    return exponential(decibels / 10 * kLn10);
}

// The mean power of the loudest stretch of kLoudnessWindow, sliding a sample at a time.
double loudestPower(const Samples& samples) {
    const int window = sampleCount(kLoudnessWindow);
    double sum = 0;
    double loudest = 0;
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        sum += samples[i] * samples[i];
        if (i >= window) {
            sum -= samples[i - window] * samples[i - window];
        }
        loudest = sum > loudest ? sum : loudest;
    }
    return loudest / window;
}

// A soft limiter, tanh by its Pade approximant: it rounds off the gunshots' tallest spikes so
// that their bodies can be as loud as the other cues without clipping.
void saturate(Samples& samples, double drive) {
    const auto curve = [](double x) {
        if (absolute(x) >= 3) {
            return x < 0 ? -1.0 : 1.0;
        }
        return x * (27 + x * x) / (27 + 9 * x * x);
    };
    const double peak = peakOf(samples);
    for (double& s : samples) {
        s = curve(drive * s / peak);
    }
}

// Scales the cue to its level; false when its peaks would then pass the ceiling.
bool setLevel(Samples& samples, double decibels) {
    const double gain = std::sqrt(powerOfDecibels(decibels) / loudestPower(samples));
    for (double& s : samples) {
        s *= gain;
    }
    return peakOf(samples) <= kCeiling;
}

// Short linear ramps at both ends so playback starts and stops without a click.
void applyFades(Samples& samples, double inSeconds, double outSeconds) {
    const int size = static_cast<int>(samples.size());
    const int fadeIn = sampleCount(inSeconds);
    const int fadeOut = sampleCount(outSeconds);
    for (int i = 0; i < fadeIn && i < size; ++i) {
        samples[i] *= static_cast<double>(i) / fadeIn;
    }
    for (int i = 0; i < fadeOut && i < size; ++i) {
        samples[size - 1 - i] *= static_cast<double>(i) / fadeOut;
    }
}

std::int16_t toPcm16(double sample) {
    const double clamped = sample > 1 ? 1 : (sample < -1 ? -1 : sample);
    const double scaled = clamped * 32767;
    return static_cast<std::int16_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xffu));
    }
}

void appendTag(std::vector<unsigned char>& bytes, const char* tag) {
    bytes.insert(bytes.end(), tag, tag + 4);
}

std::vector<unsigned char> encodeWav(const Samples& samples) {
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<unsigned char> bytes;
    appendTag(bytes, "RIFF");
    appendLittleEndian(bytes, 36 + dataSize, 4);
    appendTag(bytes, "WAVE");
    appendTag(bytes, "fmt ");
    appendLittleEndian(bytes, 16, 4);  // fmt chunk size
    appendLittleEndian(bytes, 1, 2);   // PCM
    appendLittleEndian(bytes, 1, 2);   // mono
    appendLittleEndian(bytes, kSampleRate, 4);
    appendLittleEndian(bytes, kSampleRate * kBytesPerSample, 4);  // byte rate
    appendLittleEndian(bytes, kBytesPerSample, 2);                // block align
    appendLittleEndian(bytes, 16, 2);                             // bits per sample
    appendTag(bytes, "data");
    appendLittleEndian(bytes, dataSize, 4);
    for (double s : samples) {
        appendLittleEndian(bytes, static_cast<std::uint16_t>(toPcm16(s)), 2);
    }
    return bytes;
}

bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    return !file.fail();
}

struct CueSound {
    vexle::Cue cue;
    Samples (*make)();
    double level;  // dBFS of the loudest 50 ms
    double drive;  // of the soft limiter; 0 leaves the cue as made
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wavgen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::cerr << "wavgen: cannot create directory " << outDir << ": " << error.message()
                  << '\n';
        return 1;
    }

    const CueSound cues[] = {
        {vexle::Cue::hit, makeHit, kHitLevel, 0},
        {vexle::Cue::miss, makeShoo, kMissLevel, 0},
        {vexle::Cue::lastMiss, makeRarn, kLastMissLevel, 0},
        {vexle::Cue::leaderShoots, makeMachineGun, kLeaderShootsLevel, 3},
    };
    for (const CueSound& cue : cues) {
        Samples samples = cue.make();
        applyFades(samples, 0.002, 0.012);
        if (cue.drive > 0) {
            saturate(samples, cue.drive);
        }
        const std::filesystem::path path = outDir / vexle::cueFile(cue.cue);
        if (!setLevel(samples, cue.level)) {
            std::cerr << "wavgen: " << path << " would clip at " << cue.level << " dBFS\n";
            return 1;
        }
        if (!writeFile(path, encodeWav(samples))) {
            std::cerr << "wavgen: cannot write " << path << '\n';
            return 1;
        }
    }
    return 0;
}
