#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vorlin {

// How the samples of a WAVE image are stored, all little-endian.
enum class WaveSampleFormat {
    kUnsigned8,
    kSigned16,
    kSigned24,  // three bytes per sample
    kSigned32,
    kFloat32,
};

// The sound of a WAVE file image: a view into the image, which must outlive it.
struct WaveImage {
    WaveSampleFormat sample_format = WaveSampleFormat::kSigned16;
    unsigned channels = 0;
    std::uint32_t frames_per_second = 0;
    // Whole frames only (a frame holds one sample per channel).
    std::span<const std::uint8_t> samples;

    std::size_t BytesPerFrame() const;
};

// Reads a RIFF WAVE image with PCM samples (8, 16, 24 or 32 bits, or 32-bit floating
// point; the plain and the "extensible" format chunk), one to eight channels, at any rate
// up to 384,000 frames a second. Nothing for anything else or anything malformed: a missing
// or short format chunk, a chunk running past the image's end before the sound data, frame
// sizes that disagree, no sound data. A sound data chunk that claims more than the image
// holds (as files written by a recorder that stopped do) gives the frames that are there.
std::optional<WaveImage> ParseWaveImage(std::span<const std::uint8_t> image);

}  // namespace vorlin
