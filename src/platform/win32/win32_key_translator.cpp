#include "platform/win32/win32_key_translator.h"

#include <windows.h>

#include <system_error>
#include <vector>

#include "platform/win32/win32_conversions.h"

// <windows.h> turns the name into MapVirtualKeyA, which would rename the port's method here.
#undef MapVirtualKey

namespace vorlin {

namespace {

// Loads the layout without announcing it to the shell: it is the one already in use.
constexpr UINT kLoadWithoutTellingShell = KLF_NOTELLSHELL;

[[noreturn]] void ThrowLastError(const char* what) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), what);
}

}  // namespace

Win32KeyTranslator::Win32KeyTranslator() {
    wchar_t name[KL_NAMELENGTH] = {};
    if (!::GetKeyboardLayoutNameW(name)) {
        ThrowLastError("Cannot read the name of the keyboard layout");
    }
    layout_name_ = FromWide(name);
    layout_ = ::LoadKeyboardLayoutW(name, kLoadWithoutTellingShell);
    if (layout_ == nullptr) {
        ThrowLastError("Cannot load the keyboard layout");
    }
}

std::uint32_t Win32KeyTranslator::MapVirtualKey(std::uint32_t code, unsigned map_type) {
    return ::MapVirtualKeyExW(code, map_type, layout_);
}

int Win32KeyTranslator::ToUnicode(std::uint32_t virtual_key, std::uint32_t scan_code,
                                  const std::array<std::uint8_t, 256>& key_state, char16_t* buffer,
                                  int buffer_size) {
    if (buffer_size <= 0) {
        return 0;
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(buffer_size), L'\0');
    const int written = ::ToUnicodeEx(virtual_key, scan_code, key_state.data(), wide.data(),
                                      buffer_size, 0, layout_);
    // A dead key leaves its character in the first place too.
    const int filled = written < 0 ? 1 : (written < buffer_size ? written : buffer_size);
    for (int i = 0; i < filled; ++i) {
        buffer[i] = static_cast<char16_t>(wide[static_cast<std::size_t>(i)]);
    }
    return written;
}

}  // namespace vorlin
