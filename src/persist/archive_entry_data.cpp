/*
 * Produces the stored bytes of a new zip entry: DeflateForEntry turns content into a raw deflate
 * stream, and EncryptForEntry runs bytes that are already stored through the traditional zip
 * cipher. The encryption is given the CRC-32 of the original content for its check bytes.
 * TraditionalCipher keeps three running keys that every plain byte advances, so the header and
 * then the data must pass through one cipher object in order.
 */
#include "persist/archive_entry_data.h"

#include <algorithm>
#include <array>
#include <new>
#include <random>
#include <stdexcept>

#include <zlib.h>

namespace vorlin {
namespace {

// Used both for the size of each input slice and for the output buffer.
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kEncryptionHeaderSize = 12;

// The key schedule of the traditional zip encryption, updated with every plain byte.
class TraditionalCipher {
  public:
    // The password primes the keys one byte at a time, each char taken as unsigned so that bytes
    // above 0x7F keep their value.
    explicit TraditionalCipher(std::string_view password) : crc_table_(get_crc_table()) {
        for (const char unit : password) {
            Update(static_cast<std::uint8_t>(unit));
        }
    }

    // The keys are updated with the plain byte, not the cipher byte, so a reader must decrypt a
    // byte before it can advance its keys.
    char Encrypt(char plain) {
        const auto byte = static_cast<std::uint8_t>(plain);
        const auto cipher = static_cast<std::uint8_t>(byte ^ KeyStreamByte());
        Update(byte);
        return static_cast<char>(cipher);
    }

  private:
    // One table-driven CRC-32 step, using zlib's table.
    std::uint32_t Crc32Step(std::uint32_t crc, std::uint8_t byte) const {
        return static_cast<std::uint32_t>(crc_table_[(crc ^ byte) & 0xFFU]) ^ (crc >> 8);
    }

    // key1 takes the low byte of the new key0 through a multiply-and-add step, and key2 takes the
    // top byte of the new key1.
    void Update(std::uint8_t byte) {
        key0_ = Crc32Step(key0_, byte);
        key1_ = (key1_ + (key0_ & 0xFFU)) * 134775813U + 1U;
        key2_ = Crc32Step(key2_, static_cast<std::uint8_t>(key1_ >> 24));
    }

    // Only the low 16 bits of key2, with bit 1 forced on, enter the product, and only bits 8 to 15
    // of the product are used.
    std::uint8_t KeyStreamByte() const {
        const std::uint32_t temp = (key2_ | 2U) & 0xFFFFU;
        return static_cast<std::uint8_t>((temp * (temp ^ 1U)) >> 8);
    }

    const z_crc_t* crc_table_;
    std::uint32_t key0_ = 0x12345678U;
    std::uint32_t key1_ = 0x23456789U;
    std::uint32_t key2_ = 0x34567890U;
};

class DeflateStream {
  public:
    explicit DeflateStream(int level) {
        // Memory level 8 and a 32 KiB window, as zip tools use; negative: no zlib header.
        if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    // deflateEnd frees zlib's state whether or not the stream finished, so a throw in the middle
    // of compression does not leak it.
    ~DeflateStream() { deflateEnd(&stream_); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    z_stream& get() { return stream_; }

  private:
    z_stream stream_{};
};

}  // namespace

// Empty content gets one Z_FINISH pass with no input, which still produces the short stream that
// ends an empty deflate.
std::string DeflateForEntry(std::string_view content, int level) {
    DeflateStream deflater(level);
    z_stream& stream = deflater.get();
    std::string result;
    std::array<char, kChunkSize> buffer;
    std::size_t offset = 0;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        // For example, 150 KiB of content is sent as slices of 64, 64 and 22 KiB, the last one
        // with Z_FINISH.
        const std::size_t piece = std::min(content.size() - offset, kChunkSize);
        // zlib's input pointer is not const unless ZLIB_CONST is defined; it only reads.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data() + offset));
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
        flush = offset == content.size() ? Z_FINISH : Z_NO_FLUSH;
        // The loop repeats while deflate fills the whole output buffer, since more output may be
        // waiting. A buffer left partly empty means this slice has been used up or, with Z_FINISH,
        // that the stream has ended.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            // Z_BUF_ERROR only says no progress was possible this round, which is not an error.
            if (deflate(&stream, flush) == Z_STREAM_ERROR) {
                throw std::logic_error("deflate stream state broken");
            }
            result.append(buffer.data(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    return result;
}

// The header is drawn anew on each call, so encrypting the same data twice gives different bytes.
std::string EncryptForEntry(std::string_view stored, std::string_view password,
                            std::uint32_t content_crc) {
    std::string header(kEncryptionHeaderSize, '\0');
    std::random_device random_source;
    std::uniform_int_distribution<int> random_byte(0, 255);
    for (std::size_t index = 0; index < kEncryptionHeaderSize - 2; ++index) {
        header[index] = static_cast<char>(random_byte(random_source));
    }
    // Older readers check two bytes, newer ones only the last: both are given.
    header[kEncryptionHeaderSize - 2] = static_cast<char>((content_crc >> 16) & 0xFFU);
    header[kEncryptionHeaderSize - 1] = static_cast<char>((content_crc >> 24) & 0xFFU);

    // One cipher runs through the header and then the data without a reset, because every byte
    // changes its keys.
    TraditionalCipher cipher(password);
    std::string result;
    result.reserve(header.size() + stored.size());
    for (const char plain : header) {
        result.push_back(cipher.Encrypt(plain));
    }
    for (const char plain : stored) {
        result.push_back(cipher.Encrypt(plain));
    }
    return result;
}

}  // namespace vorlin
