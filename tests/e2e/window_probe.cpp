// A test tool, not a product: reads what another Windows program shows, so that end-to-end
// tests under Wine check the text the application received rather than what our program
// believes it typed. The window is named by its window class (Notepad's is "Notepad").
//
//   window_probe.exe foreground          the window class of the foreground window
//   window_probe.exe caret CLASS         "X Y": the caret's screen position in that window
//   window_probe.exe processes FILE      how many running processes have that program file
//   window_probe.exe wait-text CLASS TEXT MILLISECONDS
//                                        waits until the EDIT holds TEXT and prints when it
//                                        first did, in microseconds since 1970 (the clock of
//                                        the Linux side under Wine), or says what it held
//                                        instead and ends with status 1
//
// Status 0 when it answered, 1 when there was no such window or the wait ran out, 2 on a
// wrong command line.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr UINT kAnswerTimeout = 2000;

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                          size, nullptr, nullptr);
    return bytes;
}

std::wstring WithoutCarriageReturns(const std::wstring& text) {
    std::wstring lines;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n') {
            continue;
        }
        lines.push_back(text[index]);
    }
    return lines;
}

// The first EDIT control of the top-level window of that class.
HWND FindEdit(const wchar_t* window_class) {
    const HWND top = ::FindWindowW(window_class, nullptr);
    return top == nullptr ? nullptr : ::FindWindowExW(top, nullptr, L"Edit", nullptr);
}

// GetWindowText does not read controls of other processes: ask the control itself.
std::optional<std::wstring> EditText(HWND edit) {
    DWORD_PTR length = 0;
    if (::SendMessageTimeoutW(edit, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeout,
                              &length) == 0) {
        return std::nullopt;
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (::SendMessageTimeoutW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                              SMTO_ABORTIFHUNG, kAnswerTimeout, &copied) == 0) {
        return std::nullopt;
    }
    text.resize(copied);
    return WithoutCarriageReturns(text);
}

std::int64_t MicrosecondsSince1970() {
    constexpr std::int64_t kFileTimeOf1970 = 116444736000000000;
    FILETIME now = {};
    ::GetSystemTimePreciseAsFileTime(&now);
    const std::int64_t ticks =
        (static_cast<std::int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - kFileTimeOf1970) / 10;
}

int PrintForegroundClass() {
    const HWND foreground = ::GetForegroundWindow();
    wchar_t name[256] = {};
    if (foreground == nullptr || ::GetClassNameW(foreground, name, 256) == 0) {
        std::fputs("no foreground window\n", stderr);
        return 1;
    }
    std::printf("%s\n", ToUtf8(name).c_str());
    return 0;
}

int PrintCaret(const wchar_t* window_class) {
    const HWND top = ::FindWindowW(window_class, nullptr);
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (top == nullptr || !::GetGUIThreadInfo(::GetWindowThreadProcessId(top, nullptr), &info) ||
        info.hwndCaret == nullptr) {
        std::fputs("no caret\n", stderr);
        return 1;
    }
    POINT caret = {info.rcCaret.left, info.rcCaret.top};
    ::ClientToScreen(info.hwndCaret, &caret);
    std::printf("%ld %ld\n", caret.x, caret.y);
    return 0;
}

int PrintProcessCount(const wchar_t* program_file) {
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        std::fputs("no process list\n", stderr);
        return 1;
    }
    int count = 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more;
         more = ::Process32NextW(snapshot, &entry)) {
        if (::lstrcmpiW(entry.szExeFile, program_file) == 0) {
            ++count;
        }
    }
    ::CloseHandle(snapshot);
    std::printf("%d\n", count);
    return 0;
}

int WaitForText(const wchar_t* window_class, const std::wstring& expected, int milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    std::optional<std::wstring> text;
    do {
        const HWND edit = FindEdit(window_class);
        text = edit == nullptr ? std::nullopt : EditText(edit);
        if (text == expected) {
            std::printf("%lld\n", static_cast<long long>(MicrosecondsSince1970()));
            return 0;
        }
        ::Sleep(1);
    } while (::GetTickCount64() < end);
    std::fprintf(stderr, "the text stayed [%s]\n", text ? ToUtf8(*text).c_str() : "(no window)");
    return 1;
}

}  // namespace

int wmain(int argument_count, wchar_t** arguments) {
    // The answers go out as they are, without line ends turned into CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring command = argument_count > 1 ? arguments[1] : L"";
    if (command == L"foreground" && argument_count == 2) {
        return PrintForegroundClass();
    }
    if (command == L"caret" && argument_count == 3) {
        return PrintCaret(arguments[2]);
    }
    if (command == L"processes" && argument_count == 3) {
        return PrintProcessCount(arguments[2]);
    }
    if (command == L"wait-text" && argument_count == 5) {
        return WaitForText(arguments[2], arguments[3], _wtoi(arguments[4]));
    }
    std::fputs(
        "usage: window_probe foreground | caret CLASS | processes FILE |"
        " wait-text CLASS TEXT MILLISECONDS\n",
        stderr);
    return 2;
}
