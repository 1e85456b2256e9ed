// SPDX-License-Identifier: MIT
// The cue files' reader: RIFF chunks found, the format checked, PCM turned into 16-bit samples.
#include "desktop/wavfile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vexle {
namespace {

constexpr std::uint16_t pcmTag = 1;

// Built byte by byte, so neither the machine's byte order nor alignment matters: 44 AC gives
// 0xAC44, or 44100. The caller makes sure that two bytes are there.
std::uint16_t le16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t le32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
    return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

WavReading refused(std::string why) { return {std::nullopt, std::move(why)}; }

// What a file that is not RIFF/WAVE most likely is, for the message.
std::string whatElse(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, "MThd")) {
        return "it is a MIDI file, not a WAV file";
    }
    // An MP3 without an ID3 tag starts with a frame header, whose first eleven bits are set: FF FB
    // passes, since FB & E0 is E0.
    if (startsWith(bytes, "ID3") || (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0)) {
        return "it is an MP3 file, not a WAV file";
    }
    if (startsWith(bytes, "OggS")) {
        return "it is an Ogg file, not a WAV file";
    }
    if (startsWith(bytes, "RIFF")) {
        return "it is a RIFF file but not a WAV file";
    }
    return "it is not a WAV file";
}

// Writes the low 16 bits as four digits, from the last place to the first, over the zeros after
// "0x": 0x0050 puts 0, 5, 0, 0 into places 5 down to 2.
std::string hex(unsigned value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "0x0000";
    for (int i = 5; i >= 2; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = digits[value & 15];
    }
    return text;
}

// Names a tag for the refusal message only. An extensible file is refused by its tag alone, even
// if the sound inside is PCM.
std::string tagName(std::uint16_t tag) {
    switch (tag) {
        case 0x0002:
            return "Microsoft ADPCM";
        case 0x0003:
            return "floating point";
        case 0x0006:
            return "A-law";
        case 0x0007:
            return "mu-law";
        case 0x0011:
            return "IMA ADPCM";
        case 0x0055:
            return "MP3";
        case 0xFFFE:
            return "extensible";
        default:
            return "format " + hex(tag);
    }
}

// The fields stand in the order of the format chunk, and formatAt fills them by position, so
// neither order can change alone.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// Reads 16 bytes; findChunks refuses a shorter chunk before calling this. Extra bytes in a longer
// one are ignored.
Format formatAt(const std::uint8_t* at) {
    return {le16(at), le16(at + 2), le32(at + 4), le32(at + 8), le16(at + 12), le16(at + 14)};
}

// Empty when the game can play sound of this format.
std::string whyNotPlayable(const Format& format) {
    if (format.tag != pcmTag) {
        return "its sound is " + tagName(format.tag) + ", not plain PCM";
    }
    if (format.channels != 1 && format.channels != 2) {
        return "it has " + std::to_string(format.channels) + " channels, not 1 or 2";
    }
    if (format.bits != 8 && format.bits != 16) {
        return "its samples have " + std::to_string(format.bits) + " bits, not 8 or 16";
    }
    if (format.rate < lowestSampleRate || format.rate > highestSampleRate) {
        return "its sample rate of " + std::to_string(format.rate) + " Hz is outside " +
               std::to_string(lowestSampleRate) + " to " + std::to_string(highestSampleRate) +
               " Hz";
    }
    // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame, so 44100 Hz needs a byte rate of
    // 176400. The checks above keep the product far below 32 bits, and a format that passes has a
    // blockAlign above zero, which readWav divides by.
    const unsigned frameBytes = format.channels * format.bits / 8u;
    if (format.blockAlign != frameBytes || format.byteRate != format.rate * frameBytes) {
        return "its format chunk contradicts itself";
    }
    return {};
}

// Any depth but 8 is read as 16 bits, so the format must have passed whyNotPlayable first.
std::vector<std::int16_t> samplesOf(std::span<const std::uint8_t> data, unsigned bits) {
    std::vector<std::int16_t> samples;
    if (bits == 8) {  // unsigned, silence at 128
        samples.reserve(data.size());
        for (const std::uint8_t byte : data) {
            // Moves silence to 0 and stretches to 16 bits: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            samples.push_back(static_cast<std::int16_t>((byte - 128) * 256));
        }
        return samples;
    }
    samples.reserve(data.size() / 2);
    for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
        samples.push_back(static_cast<std::int16_t>(le16(data.data() + at)));
    }
    return samples;
}

// The chunks of a RIFF/WAVE file: the one format chunk, then the one data
// chunk; others are passed over.
struct Chunks {
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
};

// Walks the bytes after "WAVE" and gives back the reason for a refusal, or nothing. A missing
// chunk is no refusal here; readWav looks for that. The data found is a view into riff, not a
// copy.
std::optional<std::string> findChunks(std::span<const std::uint8_t> riff, Chunks& found) {
    std::size_t at = 0;
    while (at < riff.size()) {
        if (riff.size() - at < 8) {
            return "a chunk header is cut short";
        }
        const std::string_view id(reinterpret_cast<const char*>(riff.data() + at), 4);
        const std::size_t size = le32(riff.data() + at + 4);
        const std::size_t body = at + 8;
        // The header check above keeps body within riff, so the subtraction cannot wrap, while
        // body + size could where size_t has 32 bits.
        if (size > riff.size() - body) {
            return "a chunk runs past the end of the file";
        }
        if (id == "fmt ") {
            if (found.format || found.data) {
                return found.data ? "its format chunk comes after the sound data"
                                  : "it has two format chunks";
            }
            if (size < 16) {
                return "its format chunk is too short";
            }
            found.format = formatAt(riff.data() + body);
        } else if (id == "data") {
            if (found.data) {
                return "it has two data chunks";
            }
            if (!found.format) {
                return "its sound data comes before the format chunk";
            }
            found.data = riff.subspan(body, size);
        }
        // A chunk at 0 with 5 bytes has its body at 8 and the next chunk at 14, after one pad
        // byte. If the last chunk lacks its pad byte, at ends one past the size and the loop still
        // stops.
        at = body + size + (size & 1);  // chunks start at even offsets
    }
    return std::nullopt;
}

}  // namespace

WavReading readWav(std::span<const std::uint8_t> bytes, std::size_t largestData) {
    if (!startsWith(bytes, "RIFF") || bytes.size() < 12 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return refused(bytes.size() < 12 && startsWith(bytes, "RIFF") ? "it is cut short"
                                                                      : whatElse(bytes));
    }
    const std::size_t riffSize = le32(bytes.data() + 4);
    // The RIFF size counts from byte 8 and includes the four bytes of "WAVE": a 44-byte file has
    // 36. Below 4 the subtraction for the subspan would wrap. Bytes after the RIFF part are
    // ignored.
    if (riffSize < 4 || riffSize > bytes.size() - 8) {
        return refused("its RIFF size runs past the end of the file");
    }
    Chunks chunks;
    if (auto why = findChunks(bytes.subspan(12, riffSize - 4), chunks)) {
        return refused(std::move(*why));
    }
    if (!chunks.format || !chunks.data) {
        return refused(chunks.format ? "it has no sound data" : "it has no format chunk");
    }
    const Format format = *chunks.format;
    if (std::string why = whyNotPlayable(format); !why.empty()) {
        return refused(std::move(why));
    }
    const std::span<const std::uint8_t> data = *chunks.data;
    // Tested before samplesOf allocates. The limit is on bytes in the file; 8-bit sound takes
    // twice as many once converted.
    if (data.size() > largestData) {
        return refused("its sound data is larger than " + std::to_string(largestData) + " bytes");
    }
    if (data.empty() || data.size() % format.blockAlign != 0) {
        return refused(data.empty() ? "it has no sound data" : "its sound data ends in a cut frame");
    }
    return {PcmSound{int(format.rate), format.channels, samplesOf(data, format.bits)}, {}};
}

std::optional<std::vector<std::int16_t>> convertForDevice(const PcmSound& sound, int rate,
                                                          int channels, std::size_t largestBytes) {
    // Keeps zero out of the divisions below and negative numbers out of the casts to unsigned.
    if (sound.sampleRate <= 0 || sound.channels <= 0 || rate <= 0 || channels <= 0 ||
        sound.samples.empty()) {
        return std::nullopt;
    }
    const auto inChannels = static_cast<std::size_t>(sound.channels);
    const std::uint64_t inFrames = sound.samples.size() / inChannels;
    const auto inRate = static_cast<std::uint64_t>(sound.sampleRate);
    const auto outRate = static_cast<std::uint64_t>(rate);
    const auto outChannels = static_cast<std::size_t>(channels);
    // Checked before anything is allocated: a long, slow cue grows a lot.
    if (inFrames > largestBytes || inFrames * outRate / inRate * outChannels * 2 > largestBytes) {
        return std::nullopt;
    }
    // A very short cue still gives one frame: 1 frame from 48000 to 4000 Hz would round down to
    // none.
    const std::uint64_t outFrames = std::max<std::uint64_t>(1, inFrames * outRate / inRate);
    std::vector<std::int16_t> out(outFrames * outChannels);
    // A channel the sound lacks falls back to its last one, so a mono sound gives the same sample
    // for left and right.
    const auto at = [&](std::uint64_t frame, std::size_t channel) -> std::int64_t {
        return sound.samples[frame * inChannels + std::min(channel, inChannels - 1)];
    };
    for (std::uint64_t frame = 0; frame < outFrames; ++frame) {
        // The place in the source, counted in 1/outRate of a source frame to stay in whole
        // numbers. From 22050 to 44100 Hz, output frame 3 is at 66150: source frame 1 and a
        // remainder of 22050, halfway to frame 2.
        const std::uint64_t position = frame * inRate;
        const std::uint64_t before = position / outRate;
        // The last source frame has no successor, so it is blended with itself.
        const std::uint64_t after = std::min(before + 1, inFrames - 1);
        const auto fraction = static_cast<std::int64_t>(position % outRate);
        const auto value = [&](std::size_t channel) {
            const std::int64_t a = at(before, channel);
            // Signed throughout, because the step to the next sample may be negative. The fraction
            // is below outRate, so the result lies between both samples and fits 16 bits: halfway
            // from 100 to 200 is 150.
            return a + (at(after, channel) - a) * fraction / static_cast<std::int64_t>(outRate);
        };
        for (std::size_t channel = 0; channel < outChannels; ++channel) {
            std::int64_t sample = 0;
            if (outChannels == 1) {
                for (std::size_t c = 0; c < inChannels; ++c) {
                    sample += value(c);
                }
                // The average, not the sum, so two loud channels cannot overflow: 30000 and 20000
                // give 25000.
                sample /= static_cast<std::int64_t>(inChannels);
            } else if (channel < 2) {
                sample = value(channel);
            }
            out[frame * outChannels + channel] = static_cast<std::int16_t>(sample);
        }
    }
    return out;
}

}  // namespace vexle
