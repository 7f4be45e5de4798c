#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vorlin {

// The texts of a program's version resource that the about window and the log show; the
// build writes them with vorlin_add_version_resource (cmake/VersionResource.cmake).
struct VersionResource {
    std::u16string product_name;
    std::u16string file_version;
    bool operator==(const VersionResource&) const = default;
};

// Reads the version resource of an executable or DLL, in the first language it lists.
// Nothing when the file cannot be read or has no version resource; a text the resource
// lacks stays empty.
std::optional<VersionResource> ReadVersionResource(const std::filesystem::path& file);

// The running program's own.
std::optional<VersionResource> ReadOwnVersionResource();

}  // namespace vorlin
