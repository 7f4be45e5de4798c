#pragma once

// The stored form of a new zip entry, made here rather than by minizip: minizip's encryption
// depends on how the library was built (Debian's 64-bit build reads zlib's CRC table with the
// wrong element size and produces archives nothing can decrypt). Internal to the archive code.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlin {

// Raw deflate (no zlib header), as zip entries of method 8 hold it.
std::string DeflateForEntry(std::string_view content, int level);

// The traditional PKWARE zip encryption of an entry's stored bytes: a 12-byte header of
// random bytes ending in the two top bytes of the content's CRC-32 (which readers use to
// check the password), then the data, all run through the cipher keyed by the password.
std::string EncryptForEntry(std::string_view stored, std::string_view password,
                            std::uint32_t content_crc);

}  // namespace vorlin
