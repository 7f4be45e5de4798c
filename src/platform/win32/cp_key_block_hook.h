#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "hook_library/hook_library_api.h"
#include "keyboard/key_decoder.h"
#include "platform/ports.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_held_modifier_keys.h"
#include "platform/win32/win32_message_boxes.h"

namespace vorlin {

// The bridge to the keyboard hook library Vorlin.dll: loads it at run time, starts and stops
// its hook, receives each reported keystroke on a hidden window, decodes it with the key map
// and raises OnKey. The handler may swallow the keystroke with Consume_KeyHook.
//
// The engine answers a key press before the application receives that key: it erases and
// types while it handles the press. The hook library stops waiting for the handler after a
// while and lets the key go on, and the system may queue the key and the engine's typing in
// either order; so when the engine is about to type or pause during a key press, the bridge
// holds that key back (swallows it while the library still waits) and types it again after
// the engine's text, unless the engine swallowed it itself.
class TCPKeyBlockHook final : public KeyboardHook {
  public:
    using KeyHandler = std::function<void(const DecodedKeystroke& keystroke)>;

    // keyboard_layout: the name of the layout the key map is built from
    // (Win32KeyTranslator::LayoutName).
    TCPKeyBlockHook(KeyInjector& injector, EventPump& pump, Win32HeldModifierKeys& held_modifiers,
                    Win32MessageBoxes& message_boxes, std::u16string keyboard_layout);
    ~TCPKeyBlockHook() override;
    TCPKeyBlockHook(const TCPKeyBlockHook&) = delete;
    TCPKeyBlockHook& operator=(const TCPKeyBlockHook&) = delete;

    bool Start_KeyHook() override;
    bool Stop_KeyHook() override;
    std::int32_t UpdateHook() override;
    std::int32_t Consume_KeyHook() override;

    // The injector and the pump the engine types and pauses through: the first output while
    // a key press is handled holds that key back.
    KeyInjector& EngineInjector() { return holding_injector_; }
    EventPump& EnginePump() { return holding_pump_; }

    // The key map reports are decoded with; it must be given before the hook starts (the
    // engine's key map is built after the hook, which the engine needs).
    void UseKeyMap(const TKMKeyMap& key_map) { decoder_.emplace(key_map); }

    bool Enabled() const { return running_; }
    // The layout the key map was built from, eight hexadecimal digits ("00000409").
    const std::u16string& KeyboardLayout() const { return keyboard_layout_; }

    KeyHandler OnKey;
    UINT UserHookMsg = hook_library::kDefaultReportMessage;
    bool DisableKeyboard = false;
    bool BlockSystemKeys = false;
    bool HookInjected = false;
    hook_library::TBlockKeys BlockKeys{};

  private:
    class HoldingInjector final : public KeyInjector {
      public:
        HoldingInjector(KeyInjector& injector, TCPKeyBlockHook& hook)
            : injector_(injector), hook_(hook) {}
        void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override;
        void SendUnicode(char16_t unit, bool key_up) override;

      private:
        KeyInjector& injector_;
        TCPKeyBlockHook& hook_;
    };

    class HoldingPump final : public EventPump {
      public:
        HoldingPump(EventPump& pump, TCPKeyBlockHook& hook) : pump_(pump), hook_(hook) {}
        void ProcessPendingEvents() override { pump_.ProcessPendingEvents(); }
        void Sleep(int milliseconds) override;

      private:
        EventPump& pump_;
        TCPKeyBlockHook& hook_;
    };

    // The state of the report being handled; reports nest while the engine types.
    struct ReportState {
        bool key_press = false;        // a press of a key that is not Shift, Ctrl or Alt
        bool engine_consumed = false;  // the engine swallowed the key
        bool held = false;             // the bridge swallowed it, to type it again
    };

    static LRESULT CALLBACK HookWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void HandleHookMessage(WPARAM wparam, LPARAM lparam);
    void HoldReportedKey();
    void TypeHeldKey(const TKbDllHookStruct& info);
    bool LoadHookLibrary();
    void UnloadHookLibrary();

    KeyInjector& injector_;
    HoldingInjector holding_injector_{injector_, *this};
    HoldingPump holding_pump_;
    Win32HeldModifierKeys& held_modifiers_;
    Win32MessageBoxes& message_boxes_;
    std::optional<KeyDecoder> decoder_;
    OwnedWindow window_;  // destroyed after the destructor has stopped the hook
    HMODULE library_ = nullptr;
    hook_library::HookLibraryExports exports_;  // all null while the library is not loaded
    bool running_ = false;
    std::u16string keyboard_layout_;
    ReportState report_;
};

}  // namespace vorlin
