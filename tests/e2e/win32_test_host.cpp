// A test host, not a product: the real engine on the real keyboard hook library, with a
// multi-line EDIT control as the application being typed into. End-to-end tests type into
// it through the X server (Wine takes that for hardware input) and read its text back.
//
//   vorlin_test_host.exe DATA_FOLDER OUTPUT_FILE [compatibility|block]
//
// The items come from DATA_FOLDER; "compatibility" or "block" makes that the rule for the
// host's own program. An Escape that reaches the host shows as "[Esc]". F12 writes the
// EDIT's text to OUTPUT_FILE (UTF-8, line breaks as LF) and ends the host; so does the window
// being closed.
#include <windows.h>

#include <fstream>
#include <memory>

#include "engine/program_core.h"
#include "platform/persistence_services.h"
#include "platform/win32/cp_key_block_hook.h"
#include "platform/win32/win32_caret_locator.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_conversions.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_foreground_program.h"
#include "platform/win32/win32_held_modifier_keys.h"
#include "platform/win32/win32_key_injector.h"
#include "platform/win32/win32_key_translator.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_popup_view.h"
#include "text/utf.h"

namespace {

using namespace vorlin;

constexpr wchar_t kHostClass[] = L"VorlinTestHost";
constexpr wchar_t kHostTitle[] = L"Vorlin test host";
constexpr UINT_PTR kWatchTimer = 1;

HWND edit_window = nullptr;
std::filesystem::path output_file;

void SaveTextAndQuit() {
    const int length = ::GetWindowTextLengthW(edit_window);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(edit_window, wide.data(), length + 1);
    wide.resize(static_cast<std::size_t>(length));
    const std::u16string text = FromWide(wide);
    std::u16string lines;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n') {
            continue;
        }
        lines.push_back(text[index]);
    }
    std::ofstream(output_file, std::ios::binary) << Utf16ToUtf8(lines);
    ::PostQuitMessage(0);
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            edit_window = ::CreateWindowExW(
                0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 0, 600,
                300, window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
            return 0;
        case WM_SETFOCUS:
            ::SetFocus(edit_window);
            return 0;
        case WM_CLOSE:
            SaveTextAndQuit();
            return 0;
        default:
            return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argument_count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &argument_count);
    if (argument_count < 3) {
        return 2;
    }
    const std::filesystem::path data_folder(arguments[1]);
    output_file = arguments[2];
    const std::wstring rule = argument_count > 3 ? arguments[3] : L"";

    Win32ForegroundProgram foreground;
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = HostWindowProc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kHostClass;
    ::RegisterClassExW(&window_class);
    const HWND window =
        ::CreateWindowExW(0, kHostClass, kHostTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 640,
                          360, nullptr, nullptr, instance, nullptr);

    // The desktop's ports, then the program's objects over them, with the data as the
    // program loads it.
    SystemClock clock;
    const auto files = MakeDurableFiles();
    Win32KeyTranslator layout;
    Win32KeyInjector injector;
    Win32HeldModifierKeys held_modifiers;
    Win32MessageBoxes message_boxes;
    Win32EventPump pump;
    TCPKeyBlockHook hook(injector, pump, held_modifiers, message_boxes, layout.LayoutName());
    Win32Clipboard clipboard;
    Win32Launcher launcher;
    Win32CaretLocator caret;
    Win32PopupView popup_view;
    const LocaleSettings locale;
    ProgramCore core(DesktopPorts{hook, hook.EngineInjector(), hook.EnginePump(), layout,
                                  held_modifiers, clipboard, launcher, foreground, caret,
                                  popup_view, nullptr, *files, clock, locale},
                     data_folder);
    core.LoadDataFiles();
    hook.UseKeyMap(core.KeyMap());
    ExpansionEngine& engine = core.Engine();

    // The rule for this host's own program, as the watch will read its path.
    const std::u16string host_path = foreground.ProgramPath(ToWindowId(window));
    core.Registry().AddApp(host_path, rule == L"compatibility" ? aaCompatibility
                                      : rule == L"block"       ? aaBlock
                                                               : aaAllow);

    hook.OnKey = [&engine](const DecodedKeystroke& keystroke) { engine.HookKey(keystroke); };
    hook.Start_KeyHook();
    ::SetTimer(window, kWatchTimer, 200, nullptr);
    ::SetForegroundWindow(window);
    ::SetFocus(edit_window);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == kWatchTimer) {
            engine.WatchTick();
            continue;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_F12) {
            SaveTextAndQuit();
            continue;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            // An EDIT shows nothing for Escape: mark that it reached the application.
            ::SendMessageW(edit_window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"[Esc]"));
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    hook.Stop_KeyHook();
    ::LocalFree(arguments);
    return 0;
}
