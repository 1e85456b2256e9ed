// SPDX-License-Identifier: MIT
#include "wavcases.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace vexle::wavcases {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low `size` bytes of the value, lowest first, as RIFF numbers are stored; higher bytes
// are dropped. 22050 (0x5622) in two bytes becomes 22 56.
void append(Bytes& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

// A chunk with its pad byte after an odd size, unless told to leave it out.
Bytes chunk(std::string_view id, const Bytes& body, bool pad = true) {
    Bytes bytes;
    append(bytes, id);
    // The size counts the body alone, neither the eight header bytes nor the pad: a 13-byte body
    // is recorded as 13 but takes 22 bytes in the file.
    append(bytes, static_cast<std::uint32_t>(body.size()), 4);
    append(bytes, body);
    if (pad && body.size() % 2 == 1) {
        bytes.push_back(0);
    }
    return bytes;
}

// The defaults describe plain 16-bit mono PCM at 22050 Hz, so a case names just the fields in
// which it differs.
struct Format {
    std::uint32_t tag = 1;
    std::uint32_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint32_t bits = 16;
    // 0: as the other fields make them.
    std::uint32_t blockAlign = 0;
    std::uint32_t byteRate = 0;
    Bytes extra = {};
};

Bytes fmtBody(const Format& format) {
    // A zero field is derived, so an override of zero cannot be asked for. The division is whole:
    // 16-bit stereo gives 2 * 16 / 8 = 4, but 4-bit mono gives 0, so cases with so few bits set
    // their own block size.
    const std::uint32_t block = format.blockAlign ? format.blockAlign : format.channels * format.bits / 8;
    Bytes body;
    append(body, format.tag, 2);
    append(body, format.channels, 2);
    append(body, format.rate, 4);
    // Derived from the block size actually written, so overriding blockAlign alone still leaves
    // these two fields agreeing with each other.
    append(body, format.byteRate ? format.byteRate : format.rate * block, 4);
    append(body, block, 2);
    append(body, format.bits, 2);
    append(body, format.extra);
    return body;
}

// A rising and falling ramp, so that every sample differs from its neighbour.
Bytes tone(std::size_t frames, std::uint32_t channels, std::uint32_t bits) {
    Bytes bytes;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // The level climbs from 0 to 31 over 32 frames, then falls from 32 to 1 over the next 32,
        // and starts again.
        const int level = static_cast<int>(frame % 64) < 32 ? static_cast<int>(frame % 32)
                                                            : 32 - static_cast<int>(frame % 32);
        for (std::uint32_t channel = 0; channel < channels; ++channel) {
            // Samples run from -16384 to 16384 in steps of 1024. The second channel is the first
            // one negated, so swapped or merged channels show up when read back.
            const int sample = (level - 16) * 1024 * (channel == 0 ? 1 : -1);
            if (bits == 8) {
                // Eight-bit samples are unsigned around 128: -16384 becomes 128 - 64 = 64, and
                // 16384 becomes 192.
                bytes.push_back(static_cast<std::uint8_t>(128 + sample / 256));
            } else {
                append(bytes, static_cast<std::uint32_t>(sample) & 0xFFFF, static_cast<int>(bits / 8));
            }
        }
    }
    return bytes;
}

// Joins the pieces exactly as given, without padding or checking them, which lets a caller pass
// stray bytes as a chunk. The size leaves out the first eight bytes: a 24-byte format chunk and a
// 208-byte data chunk give 4 + 24 + 208 = 236.
Bytes riff(std::initializer_list<Bytes> chunks, std::string_view form = "WAVE") {
    Bytes body;
    append(body, form);
    for (const Bytes& each : chunks) {
        append(body, each);
    }
    Bytes bytes;
    append(bytes, "RIFF");
    append(bytes, static_cast<std::uint32_t>(body.size()), 4);
    append(bytes, body);
    return bytes;
}

// The RIFF size as the bytes now make it.
void setRiffSize(Bytes& bytes) {
    // Overwrites bytes 4 to 7 in place, so the header must already be there. Needed after
    // appending to what riff() returned, since its size was fixed then.
    Bytes size;
    append(size, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    std::copy(size.begin(), size.end(), bytes.begin() + 4);
}

Bytes wav(const Format& format, const Bytes& data) {
    return riff({chunk("fmt ", fmtBody(format)), chunk("data", data)});
}

// The expected values come from the same format and frame count that make the bytes, so the two
// cannot drift apart.
WavCase plays(std::string name, Format format, std::size_t frames) {
    return {std::move(name), wav(format, tone(frames, format.channels, format.bits)), true,
            int(format.rate),  int(format.channels), frames, {}};
}

WavCase refused(std::string name, Bytes bytes, std::string why) {
    return {std::move(name), std::move(bytes), false, 0, 0, 0, std::move(why)};
}

WavCase refusedFormat(std::string name, Format format, std::string why) {
    // The data is 16-bit whatever the header claims, as the refusal has to come from the format
    // fields. With no channels the tone is empty, yet the reason expected is still the channel
    // count.
    return refused(std::move(name), wav(format, tone(100, format.channels, 16)), std::move(why));
}

// Every kind of file that is no WAV, but was saved under a cue's name.
void addOtherSounds(std::vector<WavCase>& cases) {
    Bytes midi;  // header, then one track: tempo, a note on and off, the end
    append(midi, "MThd");
    // MIDI lengths are stored highest byte first, the reverse of what append writes, so the value
    // is given turned round: 0x06000000 comes out as 00 00 00 06.
    append(midi, 0x06000000, 4);
    append(midi, Bytes{0, 0, 0, 1, 0, 0x60});
    append(midi, "MTrk");
    append(midi, 0x0E000000, 4);
    append(midi, Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    cases.push_back(refused("midi-named-wav", midi, "MIDI"));
    Bytes id3;
    append(id3, "ID3");
    append(id3, Bytes{3, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64});
    id3.resize(417, 0);
    cases.push_back(refused("mp3-named-wav", id3, "MP3"));
    // No ID3 tag here: the file must be recognized by the frame header it starts with.
    Bytes frame{0xFF, 0xFB, 0x90, 0x64};
    frame.resize(417, 0x55);
    cases.push_back(refused("mp3-frame-named-wav", frame, "MP3"));
    Bytes ogg;
    append(ogg, "OggS");
    ogg.resize(58, 0);
    cases.push_back(refused("ogg-named-wav", ogg, "Ogg"));
    Bytes module;
    append(module, "Extended Module: a tune");
    module.resize(336, 0);
    cases.push_back(refused("module-named-wav", module, "not a WAV"));
}

void addBrokenContainers(std::vector<WavCase>& cases) {
    // A sound format and data chunk, shared so that each case below can break one thing around
    // them.
    const Bytes fmt = chunk("fmt ", fmtBody({}));
    const Bytes data = chunk("data", tone(100, 1, 16));
    cases.push_back(refused("empty", {}, "not a WAV"));
    // Ends two bytes into the four-byte size field.
    cases.push_back(refused("riff-cut", Bytes{'R', 'I', 'F', 'F', 4, 0}, "cut short"));
    cases.push_back(refused("avi", riff({fmt, data}, "AVI "), "RIFF file but not"));
    Bytes pastEnd = riff({fmt, data});
    // Raises the low byte of the size from 236 to 238, without a carry, so it claims two bytes
    // more than follow.
    pastEnd[4] += 2;
    cases.push_back(refused("riff-size-past-end", pastEnd, "RIFF size"));
    cases.push_back(refused("empty-data", riff({fmt, chunk("data", {})}), "no sound data"));
    Bytes hugeData = riff({fmt});
    append(hugeData, "data");
    // The data starts at offset 44, and 44 + 0xFFFFFFF0 wraps round to 28 in 32 bits, so an end
    // computed that way would seem to lie inside the file.
    append(hugeData, 0xFFFFFFF0u, 4);
    append(hugeData, tone(100, 1, 16));
    // Without this the RIFF size would still be 28, and the file would have a second fault besides
    // its data size.
    setRiffSize(hugeData);
    cases.push_back(refused("data-size-past-end", hugeData, "past the end"));
    // Three bytes cannot hold an eight-byte chunk header. They are counted in the RIFF size,
    // unlike the tail of bytes-after-riff, which plays.
    Bytes strayBytes = riff({fmt, data, Bytes{'L', 'I', 'S'}});
    cases.push_back(refused("chunk-header-cut", strayBytes, "cut short"));
    cases.push_back(refused("no-fmt", riff({data}), "before the format"));
    cases.push_back(refused("fmt-after-data", riff({data, fmt}), "before the format"));
    cases.push_back(refused("no-data", riff({fmt}), "no sound data"));
    cases.push_back(refused("two-fmt", riff({fmt, fmt, data}), "two format"));
    cases.push_back(refused("two-data", riff({fmt, data, data}), "two data"));
    Bytes shortFmt = fmtBody({});
    // Cuts off the last field, the bits per sample; chunk() then records 14, so the container
    // itself stays consistent.
    shortFmt.resize(14);
    cases.push_back(refused("fmt-short", riff({chunk("fmt ", shortFmt), data}), "too short"));
    // 201 bytes are 100 two-byte frames and one byte over.
    cases.push_back(refused("cut-frame", riff({fmt, chunk("data", Bytes(201, 1))}), "cut frame"));
    cases.push_back(refused("riff-size-zero", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
                            "RIFF size"));
}

void addRefusedFormats(std::vector<WavCase>& cases) {
    cases.push_back(refusedFormat("block-align-wrong", {.blockAlign = 4}, "contradicts"));
    cases.push_back(refusedFormat("byte-rate-wrong", {.byteRate = 1000}, "contradicts"));
    cases.push_back(refusedFormat("three-channels", {.channels = 3}, "3 channels"));
    cases.push_back(refusedFormat("no-channels", {.channels = 0, .blockAlign = 2}, "0 channels"));
    cases.push_back(refusedFormat("pcm24", {.bits = 24}, "24 bits"));
    cases.push_back(refusedFormat("pcm32", {.bits = 32}, "32 bits"));
    cases.push_back(refusedFormat("pcm4", {.bits = 4, .blockAlign = 1}, "4 bits"));
    cases.push_back(refusedFormat("float32", {.tag = 3, .bits = 32}, "floating point"));
    cases.push_back(refusedFormat("a-law", {.tag = 6, .bits = 8}, "A-law"));
    cases.push_back(refusedFormat("mu-law", {.tag = 7, .bits = 8}, "mu-law"));
    cases.push_back(refusedFormat("ms-adpcm", {.tag = 2, .bits = 4, .blockAlign = 256}, "Microsoft ADPCM"));
    cases.push_back(refusedFormat("extensible", {.tag = 0xFFFE}, "extensible"));
    cases.push_back(refusedFormat("mp3-in-wav", {.tag = 0x55, .bits = 0, .blockAlign = 1}, "MP3"));
    // The IMA ADPCM at 1 Hz that crashed the system's loader, with its own
    // format fields and fact chunk as an encoder writes them.
    const Format ima{.tag = 0x11, .rate = 1, .bits = 4, .blockAlign = 256, .byteRate = 1,
                     .extra = {2, 0, 0xF9, 0x01}};
    Bytes fact;
    // 505 is 0x01F9, the same number that ends the extra format bytes above as F9 01.
    append(fact, 505, 4);
    cases.push_back(refused("ima-adpcm-1hz",
                            riff({chunk("fmt ", fmtBody(ima)), chunk("fact", fact),
                                  chunk("data", Bytes(512, 0x37))}),
                            "IMA ADPCM"));
    // The last two rates lie one step outside 4000 and 192000, which addPlayable lists as
    // playable.
    for (std::uint32_t rate : {0u, 1u, 2u, 11u, 100u, 173u, 3999u, 192001u}) {
        cases.push_back(refusedFormat("pcm8-" + std::to_string(rate) + "hz",
                                      {.rate = rate, .bits = 8}, "sample rate of " + std::to_string(rate)));
    }
}

void addPlayable(std::vector<WavCase>& cases) {
    // Keep this case first: tests take the table's front and rely on one byte per frame, so that a
    // limit of 799 bytes refuses its 800 frames, and on nothing following the data, so that every
    // shorter prefix is incomplete.
    cases.push_back(plays("pcm8-mono-8000", {.rate = 8000, .bits = 8}, 800));
    cases.push_back(plays("pcm8-stereo-11025", {.channels = 2, .rate = 11025, .bits = 8}, 1103));
    cases.push_back(plays("pcm16-mono-22050", {}, 2205));
    cases.push_back(plays("pcm16-stereo-44100", {.channels = 2, .rate = 44100}, 4410));
    cases.push_back(plays("pcm16-mono-4000", {.rate = 4000}, 400));
    cases.push_back(plays("pcm16-stereo-192000", {.channels = 2, .rate = 192000}, 1920));
    // Chunks the game passes over, an odd-sized one padded, and a last chunk
    // of odd size that the file ends without its pad byte.
    const Format mono8{.rate = 8000, .bits = 8};
    WavCase extra = plays("other-chunks", mono8, 301);
    // Replaces the bytes but keeps the expectations from plays(), so the same 301 frames must be
    // found behind the LIST chunk.
    extra.bytes = riff({chunk("LIST", Bytes(13, 'x')), chunk("fmt ", fmtBody(mono8)),
                        chunk("data", tone(301, 1, 8), false)});
    cases.push_back(extra);
    WavCase trailing = plays("bytes-after-riff", {}, 100);
    // The RIFF size is left alone, so these seven bytes lie outside the container.
    trailing.bytes.resize(trailing.bytes.size() + 7, 0xEE);
    cases.push_back(trailing);
}

}  // namespace

std::vector<WavCase> allCases() {
    std::vector<WavCase> cases;
    // Playable cases go first because the tests use the front of the table as a playable file.
    addPlayable(cases);
    addBrokenContainers(cases);
    addRefusedFormats(cases);
    addOtherSounds(cases);
    return cases;
}

}  // namespace vexle::wavcases
