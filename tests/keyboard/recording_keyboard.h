#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "keyboard/key_typer.h"
#include "platform/ports.h"

namespace vorlin::testing {

// Stands in for the desktop while the typer works: writes down every keystroke ("+41/1E" is
// a press of virtual key 0x41 with scan code 0x1E, "-41/1E" its release, "+U+00E9" and
// "-U+00E9" Unicode input) and, in the timeline, the pauses and event pumping between them.
class RecordingKeyboard final : public KeyInjector, public EventPump, public HeldModifierKeys {
  public:
    void SendKey(std::uint8_t virtual_key, std::uint8_t scan_code, bool key_up) override {
        char text[16];
        std::snprintf(text, sizeof text, "%c%02X/%02X", key_up ? '-' : '+', virtual_key, scan_code);
        Record(text);
    }
    void SendUnicode(char16_t unit, bool key_up) override {
        char text[16];
        std::snprintf(text, sizeof text, "%cU+%04X", key_up ? '-' : '+', unsigned{unit});
        Record(text);
    }
    void ProcessPendingEvents() override {
        timeline.push_back("pump");
        if (on_pump) {
            on_pump();
        }
    }
    void Sleep(int milliseconds) override {
        timeline.push_back("sleep " + std::to_string(milliseconds));
    }
    // Each call answers the next queued answer; the last one stays.
    std::vector<std::uint8_t> HeldModifiers() override {
        ++held_modifier_questions;
        if (held_answers.empty()) {
            return {};
        }
        std::vector<std::uint8_t> answer = held_answers.front();
        if (held_answers.size() > 1) {
            held_answers.pop_front();
        }
        return answer;
    }

    std::vector<std::string> keys;
    std::vector<std::string> timeline;
    std::deque<std::vector<std::uint8_t>> held_answers;
    int held_modifier_questions = 0;
    std::function<void()> on_pump;

  private:
    void Record(const std::string& event) {
        keys.push_back(event);
        timeline.push_back(event);
    }
};

}  // namespace vorlin::testing
