#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorlin::simulation {

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One step of a typing script.
struct ScriptStep {
    enum class Kind {
        Character,  // type `character` as the keyboard layout types it
        Key,        // press and release `virtual_key`
        Wait,       // let `milliseconds` pass
        App,        // the foreground program becomes `text`
    };
    Kind kind = Kind::Character;
    char16_t character = 0;
    std::uint8_t virtual_key = 0;
    int milliseconds = 0;
    std::u16string text;
};

// Reads a script: UTF-8 text typed key by key, with braces naming other keys ("{Space}",
// "{Tab}", "{Enter}", "{Esc}", "{Back}", "{Del}", "{Left}", "{Right}", "{Up}", "{Down}",
// "{Home}", "{End}", "{Num0}" to "{Num9}", "{LWin}", "{Shift}", "{Ctrl}", "{Alt}"), a pause
// "{wait:MS}", a change of foreground program "{app:PATH}", and "{{" for a brace.
std::vector<ScriptStep> ParseScript(std::u16string_view script);

}  // namespace vorlin::simulation
