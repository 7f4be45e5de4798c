#include "platform/linux/wave_image.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorlin {

namespace {

constexpr unsigned kMostChannels = 8;
constexpr std::uint32_t kMostFramesPerSecond = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kPlainFormatSize = 16;
constexpr std::size_t kExtensibleFormatSize = 40;
// The sub-format GUID of an extensible format chunk is a format tag followed by these
// fixed bytes.
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool IsTag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::optional<WaveSampleFormat> SampleFormat(std::uint16_t format_tag, unsigned bits) {
    if (format_tag == kFormatFloat) {
        return bits == 32 ? std::optional(WaveSampleFormat::kFloat32) : std::nullopt;
    }
    if (format_tag != kFormatPcm) {
        return std::nullopt;
    }
    switch (bits) {
        case 8:
            return WaveSampleFormat::kUnsigned8;
        case 16:
            return WaveSampleFormat::kSigned16;
        case 24:
            return WaveSampleFormat::kSigned24;
        case 32:
            return WaveSampleFormat::kSigned32;
        default:
            return std::nullopt;
    }
}

struct Format {
    WaveSampleFormat sample_format;
    unsigned channels;
    std::uint32_t frames_per_second;
};

std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < kPlainFormatSize) {
        return std::nullopt;
    }
    std::uint16_t format_tag = Read16(chunk, 0);
    const unsigned channels = Read16(chunk, 2);
    const std::uint32_t frames_per_second = Read32(chunk, 4);
    const unsigned block_align = Read16(chunk, 12);
    const unsigned bits = Read16(chunk, 14);
    if (format_tag == kFormatExtensible) {
        if (chunk.size() < kExtensibleFormatSize ||
            !std::equal(kSubFormatTail.begin(), kSubFormatTail.end(), chunk.begin() + 26)) {
            return std::nullopt;
        }
        format_tag = Read16(chunk, 24);
    }
    const auto sample_format = SampleFormat(format_tag, bits);
    if (!sample_format || channels == 0 || channels > kMostChannels || frames_per_second == 0 ||
        frames_per_second > kMostFramesPerSecond || block_align != channels * (bits / 8)) {
        return std::nullopt;
    }
    return Format{*sample_format, channels, frames_per_second};
}

}  // namespace

std::size_t WaveImage::BytesPerFrame() const {
    switch (sample_format) {
        case WaveSampleFormat::kUnsigned8:
            return channels;
        case WaveSampleFormat::kSigned16:
            return 2 * std::size_t{channels};
        case WaveSampleFormat::kSigned24:
            return 3 * std::size_t{channels};
        case WaveSampleFormat::kSigned32:
        case WaveSampleFormat::kFloat32:
            return 4 * std::size_t{channels};
    }
    return 0;
}

std::optional<WaveImage> ParseWaveImage(std::span<const std::uint8_t> image) {
    constexpr std::size_t kRiffHeaderSize = 12;
    constexpr std::size_t kChunkHeaderSize = 8;
    if (image.size() < kRiffHeaderSize || !IsTag(image, 0, "RIFF") || !IsTag(image, 8, "WAVE")) {
        return std::nullopt;
    }
    // The RIFF header's own size is not trusted: the chunks are read to the image's end.
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= image.size() && !(format && data)) {
        const std::uint32_t declared = Read32(image, at + 4);
        const std::size_t body = at + kChunkHeaderSize;
        const std::size_t available = image.size() - body;
        if (IsTag(image, at, "fmt ") && !format) {
            if (declared > available) {
                return std::nullopt;
            }
            format = ReadFormat(image.subspan(body, declared));
            if (!format) {
                return std::nullopt;
            }
        } else if (IsTag(image, at, "data") && !data) {
            data = image.subspan(body, std::min<std::size_t>(declared, available));
        } else if (declared > available) {
            break;  // a chunk cut off by the image's end; nothing can follow it
        }
        // Chunks start on even offsets.
        at = body + std::size_t{declared} + (declared & 1U);
    }
    if (!format || !data) {
        return std::nullopt;
    }
    WaveImage wave;
    wave.sample_format = format->sample_format;
    wave.channels = format->channels;
    wave.frames_per_second = format->frames_per_second;
    const std::size_t frame = wave.BytesPerFrame();
    wave.samples = data->first(data->size() / frame * frame);
    return wave;
}

}  // namespace vorlin
