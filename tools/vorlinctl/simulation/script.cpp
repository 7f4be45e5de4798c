/*
 * Turns a typing script into steps: each UTF-16 unit outside braces becomes a Character step, and
 * each brace group becomes a key press, a pause or a change of foreground program.
 */
#include "simulation/script.h"

#include "keyboard/key_states.h"
#include "text/utf.h"

namespace vorlin::simulation {

namespace {

struct NamedKey {
    std::u16string_view name;
    std::uint8_t virtual_key;
};

// Num1 to Num8 are counted up from kVkNumpad0; each name is matched against the whole text between
// the braces.
constexpr NamedKey kNamedKeys[] = {
    {u"Space", kVkSpace},      {u"Tab", kVkTab},          {u"Enter", kVkReturn},
    {u"Esc", kVkEscape},       {u"Back", kVkBack},        {u"Del", kVkDelete},
    {u"Left", kVkLeft},        {u"Right", kVkRight},      {u"Up", kVkUp},
    {u"Down", kVkDown},        {u"Home", kVkHome},        {u"End", kVkEnd},
    {u"Num0", kVkNumpad0},     {u"Num1", kVkNumpad0 + 1}, {u"Num2", kVkNumpad0 + 2},
    {u"Num3", kVkNumpad0 + 3}, {u"Num4", kVkNumpad0 + 4}, {u"Num5", kVkNumpad0 + 5},
    {u"Num6", kVkNumpad0 + 6}, {u"Num7", kVkNumpad0 + 7}, {u"Num8", kVkNumpad0 + 8},
    {u"Num9", kVkNumpad9},     {u"LWin", kVkLeftWindows}, {u"Shift", kVkLeftShift},
    {u"Ctrl", kVkLeftControl}, {u"Alt", kVkLeftMenu},     {u"RWin", kVkRightWindows},
};

}  // namespace

std::vector<ScriptStep> ParseScript(std::u16string_view script) {
    std::vector<ScriptStep> steps;
    std::size_t index = 0;
    while (index < script.size()) {
        const char16_t unit = script[index];
        // A lone "}" outside a brace group is an ordinary character.
        if (unit != u'{') {
            steps.push_back({ScriptStep::Kind::Character, unit, 0, 0, {}});
            ++index;
            continue;
        }
        if (index + 1 < script.size() && script[index + 1] == u'{') {
            steps.push_back({ScriptStep::Kind::Character, u'{', 0, 0, {}});
            index += 2;
            continue;
        }
        // The name runs to the first "}", so a name cannot contain one; the error gives the
        // brace's position counted from 1 in UTF-16 units.
        const std::size_t close = script.find(u'}', index);
        if (close == std::u16string_view::npos) {
            throw ScriptError("a \"{\" at character " + std::to_string(index + 1) +
                              " has no \"}\" (write \"{{\" for a brace)");
        }
        const std::u16string_view name = script.substr(index + 1, close - index - 1);
        index = close + 1;
        if (name.starts_with(u"wait:")) {
            const std::string digits = Utf16ToUtf8(name.substr(5));
            // At most nine digits keeps std::stoi within int, since 999999999 is below 2147483647;
            // "{wait:}" and "{wait:1.5}" are rejected.
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                throw ScriptError("{wait:MS} needs a number of milliseconds, not \"" + digits +
                                  "\"");
            }
            steps.push_back({ScriptStep::Kind::Wait, 0, 0, std::stoi(digits), {}});
            continue;
        }
        if (name.starts_with(u"app:")) {
            // The text after "app:" is taken as it stands and may be empty.
            steps.push_back({ScriptStep::Kind::App, 0, 0, 0, std::u16string(name.substr(4))});
            continue;
        }
        bool known = false;
        for (const NamedKey& key : kNamedKeys) {
            // Matching is case-sensitive: "{space}" is an unknown key.
            if (key.name == name) {
                steps.push_back({ScriptStep::Kind::Key, 0, key.virtual_key, 0, {}});
                known = true;
                break;
            }
        }
        if (!known) {
            throw ScriptError("unknown key {" + Utf16ToUtf8(name) + "}");
        }
    }
    return steps;
}

}  // namespace vorlin::simulation
