#include "platform/win32/win32_version_resource.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace vorlin {

namespace {

// The string value NAME in the block of the given language and code page; empty when the
// block lacks it.
std::u16string StringValue(const std::vector<unsigned char>& block, WORD language, WORD code_page,
                           const wchar_t* name) {
    wchar_t query[64];
    std::swprintf(query, sizeof query / sizeof query[0], L"\\StringFileInfo\\%04x%04x\\%ls",
                  language, code_page, name);
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), query, &value, &length) || value == nullptr ||
        length == 0) {
        return {};
    }
    // The length counts the terminator, when the resource stores one.
    const auto* text = static_cast<const char16_t*>(value);
    std::u16string result(text, length);
    while (!result.empty() && result.back() == u'\0') {
        result.pop_back();
    }
    return result;
}

}  // namespace

std::optional<VersionResource> ReadVersionResource(const std::filesystem::path& file) {
    const std::wstring path = file.wstring();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> block(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        return std::nullopt;
    }
    struct Translation {
        WORD language;
        WORD code_page;
    };
    // Without a translation table, the texts are looked for in U.S. English, Unicode.
    Translation first{0x0409, 1200};
    void* translations = nullptr;
    UINT translations_length = 0;
    if (::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translations,
                         &translations_length) &&
        translations_length >= sizeof(Translation)) {
        first = *static_cast<const Translation*>(translations);
    }
    return VersionResource{StringValue(block, first.language, first.code_page, L"ProductName"),
                           StringValue(block, first.language, first.code_page, L"FileVersion")};
}

std::optional<VersionResource> ReadOwnVersionResource() {
    std::wstring path(32768, L'\0');
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return std::nullopt;
    }
    path.resize(length);
    return ReadVersionResource(path);
}

}  // namespace vorlin
