/*
 * Builds RIFF/WAVE images byte by byte, little-endian, and runs ParseWaveImage over a table of
 * images it must read and images it must refuse. Chunk and Wave assemble chunks and the RIFF
 * header, FormatBody and ExtensibleFormatBody make format chunk bodies, and Cut truncates. Samples
 * fills the data with counting bytes so the test can see where the returned sample view starts and
 * ends. For accepted images it compares the sample format, channels, rate and sample byte count;
 * for refused ones, only that nothing came back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/wave_image.h"

namespace vorlin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; the casts keep only 16 bits. For example, 0x1234 comes out as 0x34, then 0x12.
void Put16(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Low half, then high half, so 0x00012345 comes out as 45 23 01 00.
void Put32(Bytes& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutTag(Bytes& bytes, const char* tag) {
    for (int index = 0; index < 4; ++index) {
        bytes.push_back(static_cast<std::uint8_t>(tag[index]));
    }
}

// A given declared size replaces the size field without touching the body, so a chunk can claim
// more than it holds. Without one, the field is the body's real length.
Bytes Chunk(const char* tag, const Bytes& body, std::optional<std::uint32_t> declared = {}) {
    Bytes chunk;
    PutTag(chunk, tag);
    Put32(chunk, declared.value_or(static_cast<std::uint32_t>(body.size())));
    chunk.insert(chunk.end(), body.begin(), body.end());
    // An odd body gets one zero byte that the size field does not count: LIST over Samples(7)
    // takes 8 + 7 + 1 = 16 bytes. With a declared size, no pad is added.
    if (body.size() % 2 == 1 && !declared) {
        chunk.push_back(0);  // chunks start on even offsets
    }
    return chunk;
}

// The plain format chunk; the frame size is channels × bytes per sample unless given.
Bytes FormatBody(unsigned tag = 1, unsigned channels = 1, std::uint32_t rate = 8000,
                 unsigned bits = 16, std::optional<unsigned> block_align = std::nullopt) {
    Bytes body;
    // The default is the whole-byte frame size: 2 channels of 24 bits give 6. A given value lets a
    // case contradict it. For 12 bits, 12 / 8 rounds down to 1, so that case passes 2 itself.
    const unsigned align = block_align.value_or(channels * (bits / 8));
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * align);
    Put16(body, align);
    Put16(body, bits);
    return body;
}

// The extensible format chunk: the plain one, then the size of the rest, the valid bits,
// the channel mask and the sub-format GUID, whose first two bytes are the real format tag.
Bytes ExtensibleFormatBody(unsigned channels, unsigned bits, unsigned sub_format,
                           bool standard_guid = true) {
    // Tag 0xFFFE and rate 48000 come from the plain part. The 22 is the byte count after this
    // field: 2 valid bits + 4 mask + 2 sub-format + 14 tail. The "too short" case cuts at 24,
    // which is 16 plain + 2 + 2 + 4, so the sub-format and GUID are gone.
    Bytes body = FormatBody(0xFFFE, channels, 48000, bits);
    Put16(body, 22);
    Put16(body, bits);
    Put32(body, 0);
    Put16(body, sub_format);
    // With standard_guid false, only the last byte differs. The first two bytes still carry the
    // sub-format tag, but the GUID no longer matches as a whole.
    const Bytes tail = {
        0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, static_cast<std::uint8_t>(standard_guid ? 0x71 : 0x72)};
    body.insert(body.end(), tail.begin(), tail.end());
    return body;
}

// The RIFF size counts everything after itself: the form tag plus every chunk. Wave({}) is
// therefore 12 bytes with size 4, which the "header only" and "shorter than a RIFF header" cases
// build on.
Bytes Wave(const std::vector<Bytes>& chunks, const char* form = "WAVE") {
    Bytes body;
    PutTag(body, form);
    for (const Bytes& chunk : chunks) {
        body.insert(body.end(), chunk.begin(), chunk.end());
    }
    Bytes image;
    PutTag(image, "RIFF");
    Put32(image, static_cast<std::uint32_t>(body.size()));
    image.insert(image.end(), body.begin(), body.end());
    return image;
}

// Byte i holds i mod 256, so 40 samples run 0 to 39.
Bytes Samples(std::size_t count) {
    Bytes samples(count);
    for (std::size_t index = 0; index < count; ++index) {
        samples[index] = static_cast<std::uint8_t>(index);
    }
    return samples;
}

// Works on a copy. Every case here only shortens the image.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

struct Expected {
    WaveSampleFormat format;
    unsigned channels;
    std::uint32_t rate;
    std::size_t sample_bytes;
};

struct WaveCase {
    const char* name;
    Bytes image;
    std::optional<Expected> expected;
};

TEST(WaveImageTest, ReadsPcmWaveImagesAndRefusesEverythingElse) {
    const Bytes plain16 = FormatBody();
    const Bytes samples = Samples(40);
    // Worked numbers: 24-bit stereo frames are 6 bytes, so 40 bytes hold 6 whole frames and 36 are
    // expected. A data chunk that declares 1000 but holds 40 yields 40. The fmt-only image is 12 +
    // 8 + 16 = 36 bytes, and cutting it to 30 leaves 10 of the 16 format bytes.
    const WaveCase cases[] = {
        {"16-bit mono", Wave({Chunk("fmt ", plain16), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kSigned16, 1, 8000, 40}},
        {"8-bit stereo", Wave({Chunk("fmt ", FormatBody(1, 2, 44100, 8)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kUnsigned8, 2, 44100, 40}},
        {"24-bit stereo, partial frame dropped",
         Wave({Chunk("fmt ", FormatBody(1, 2, 48000, 24)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kSigned24, 2, 48000, 36}},
        {"32-bit mono", Wave({Chunk("fmt ", FormatBody(1, 1, 96000, 32)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kSigned32, 1, 96000, 40}},
        {"32-bit float", Wave({Chunk("fmt ", FormatBody(3, 2, 22050, 32)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kFloat32, 2, 22050, 40}},
        {"extensible PCM",
         Wave({Chunk("fmt ", ExtensibleFormatBody(2, 16, 1)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kSigned16, 2, 48000, 40}},
        {"extensible float",
         Wave({Chunk("fmt ", ExtensibleFormatBody(1, 32, 3)), Chunk("data", samples)}),
         Expected{WaveSampleFormat::kFloat32, 1, 48000, 40}},
        {"other chunks, one of odd length, and the data before the format",
         Wave({Chunk("LIST", Samples(7)), Chunk("data", samples), Chunk("fact", Samples(4)),
               Chunk("fmt ", plain16)}),
         Expected{WaveSampleFormat::kSigned16, 1, 8000, 40}},
        {"data chunk claiming more than the image holds",
         Wave({Chunk("fmt ", plain16), Chunk("data", samples, 1000)}),
         Expected{WaveSampleFormat::kSigned16, 1, 8000, 40}},
        {"empty data", Wave({Chunk("fmt ", plain16), Chunk("data", {})}),
         Expected{WaveSampleFormat::kSigned16, 1, 8000, 0}},

        {"empty image", {}, std::nullopt},
        {"shorter than a RIFF header", Cut(Wave({}), 11), std::nullopt},
        {"not RIFF",
         [&] {
             // A valid image, except that its first tag byte no longer reads RIFF.
             Bytes image = Wave({Chunk("fmt ", plain16), Chunk("data", samples)});
             image[0] = 'X';
             return image;
         }(),
         std::nullopt},
        {"RIFF but not WAVE", Wave({Chunk("fmt ", plain16), Chunk("data", samples)}, "AVI "),
         std::nullopt},
        {"header only", Wave({}), std::nullopt},
        {"no data chunk", Wave({Chunk("fmt ", plain16)}), std::nullopt},
        {"no format chunk", Wave({Chunk("data", samples)}), std::nullopt},
        {"format chunk too short", Wave({Chunk("fmt ", Cut(plain16, 14)), Chunk("data", samples)}),
         std::nullopt},
        {"format chunk running past the end", Cut(Wave({Chunk("fmt ", plain16)}), 30),
         std::nullopt},
        {"chunk running past the end before the data",
         Wave({Chunk("LIST", Samples(4), 0xFFFFFFF0), Chunk("fmt ", plain16),
               Chunk("data", samples)}),
         std::nullopt},
        {"extensible format chunk too short",
         Wave({Chunk("fmt ", Cut(ExtensibleFormatBody(1, 16, 1), 24)), Chunk("data", samples)}),
         std::nullopt},
        {"extensible with an unknown sub-format",
         Wave({Chunk("fmt ", ExtensibleFormatBody(1, 16, 1, false)), Chunk("data", samples)}),
         std::nullopt},
        {"compressed (ADPCM)",
         Wave({Chunk("fmt ", FormatBody(2, 1, 8000, 4, 256)), Chunk("data", samples)}),
         std::nullopt},
        {"12-bit samples",
         Wave({Chunk("fmt ", FormatBody(1, 1, 8000, 12, 2)), Chunk("data", samples)}),
         std::nullopt},
        {"64-bit float", Wave({Chunk("fmt ", FormatBody(3, 1, 8000, 64)), Chunk("data", samples)}),
         std::nullopt},
        {"no channels", Wave({Chunk("fmt ", FormatBody(1, 0, 8000, 16)), Chunk("data", samples)}),
         std::nullopt},
        {"nine channels", Wave({Chunk("fmt ", FormatBody(1, 9, 8000, 16)), Chunk("data", samples)}),
         std::nullopt},
        {"rate 0", Wave({Chunk("fmt ", FormatBody(1, 1, 0, 16)), Chunk("data", samples)}),
         std::nullopt},
        {"rate beyond 384,000",
         Wave({Chunk("fmt ", FormatBody(1, 1, 400000, 16)), Chunk("data", samples)}), std::nullopt},
        {"frame size disagreeing",
         Wave({Chunk("fmt ", FormatBody(1, 2, 8000, 16, 2)), Chunk("data", samples)}),
         std::nullopt},
    };
    for (const WaveCase& test : cases) {
        const auto wave = ParseWaveImage(test.image);
        // ASSERT ends the test on a mismatch, so the dereferences of test.expected below never
        // meet an empty optional.
        ASSERT_EQ(wave.has_value(), test.expected.has_value()) << test.name;
        if (!wave) {
            continue;
        }
        EXPECT_EQ(wave->sample_format, test.expected->format) << test.name;
        EXPECT_EQ(wave->channels, test.expected->channels) << test.name;
        EXPECT_EQ(wave->frames_per_second, test.expected->rate) << test.name;
        EXPECT_EQ(wave->samples.size(), test.expected->sample_bytes) << test.name;
        // Skips the "empty data" case, where no byte can be read.
        if (!wave->samples.empty()) {
            // The view starts at the sound data: the samples' bytes count up from 0.
            EXPECT_EQ(wave->samples[0], 0) << test.name;
            // Samples counts up from 0, so a last byte of sample_bytes − 1 shows that the view
            // ends where expected. In the 24-bit case that is 35, meaning the partial frame was
            // cut from the end.
            EXPECT_EQ(wave->samples.back(), test.expected->sample_bytes - 1) << test.name;
        }
    }
}

}  // namespace
}  // namespace vorlin
