/*
 * Test helpers for file work. TemporaryFolder creates a uniquely named folder under the system
 * temp directory when it is constructed, and deletes it recursively when it is destroyed, so every
 * file a test builds with operator/ goes away with it. ReadBytes, WriteBytes and FolderContent
 * read, write and list files inside such a folder in binary form. Copying is deleted, so exactly
 * one object owns the folder and removes it.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::random_device random;
        // The name joins two random_device draws after the prefix, for example "vorlin-test-" +
        // "123" + "456", so that tests running side by side rarely pick the same folder.
        path_ = std::filesystem::temp_directory_path() /
                ("vorlin-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing. A folder that cannot be
        // removed is simply left behind.
        std::filesystem::remove_all(path_, ignored);
    }
    // Without these deletions, a copy would remove the same folder a second time, possibly while
    // the original is still in use.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes;
    char chunk[4096];
    // The gcount check makes the loop run once more for the final short read. read fails when
    // fewer than 4096 bytes remain, but gcount still counts them. A 5000-byte file appends 4096
    // and then 904. A file that cannot be opened gives an empty string.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    // trunc drops any earlier content, so a shorter write leaves no old tail behind.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names of the entries of a folder, sorted.
inline std::vector<std::u16string> FolderContent(const std::filesystem::path& folder) {
    std::vector<std::u16string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().u16string());
    }
    // directory_iterator yields entries in no set order, so sorting lets tests compare the whole
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vorlin::testing
