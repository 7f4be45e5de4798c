#include "simulation/script.h"

#include <array>

#include "text/utf.h"

namespace vorlin::simulation {

namespace {

struct NamedKey {
    std::u16string_view name;
    std::uint8_t virtual_key;
};

constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {u"Space", 32}, {u"Tab", 9},    {u"Enter", 13}, {u"Esc", 27},     {u"Back", 8},
    {u"Del", 46},   {u"Left", 37},  {u"Right", 39}, {u"Up", 38},      {u"Down", 40},
    {u"Home", 36},  {u"End", 35},   {u"Num0", 96},  {u"Num1", 97},    {u"Num2", 98},
    {u"Num3", 99},  {u"Num4", 100}, {u"Num5", 101}, {u"Num6", 102},   {u"Num7", 103},
    {u"Num8", 104}, {u"Num9", 105}, {u"LWin", 91},  {u"Shift", 0xA0}, {u"Ctrl", 0xA2},
    {u"Alt", 0xA4}, {u"RWin", 92},
}};

std::string Show(std::u16string_view text) {
    return Utf16ToUtf8(text);
}

}  // namespace

std::vector<ScriptStep> ParseScript(std::u16string_view script) {
    std::vector<ScriptStep> steps;
    std::size_t index = 0;
    while (index < script.size()) {
        const char16_t unit = script[index];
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
        const std::size_t close = script.find(u'}', index);
        if (close == std::u16string_view::npos) {
            throw ScriptError("a \"{\" at character " + std::to_string(index + 1) +
                              " has no \"}\" (write \"{{\" for a brace)");
        }
        const std::u16string_view name = script.substr(index + 1, close - index - 1);
        index = close + 1;
        if (name.starts_with(u"wait:")) {
            const std::string digits = Show(name.substr(5));
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                throw ScriptError("{wait:MS} needs a number of milliseconds, not \"" + digits +
                                  "\"");
            }
            steps.push_back({ScriptStep::Kind::Wait, 0, 0, std::stoi(digits), {}});
            continue;
        }
        if (name.starts_with(u"app:")) {
            steps.push_back({ScriptStep::Kind::App, 0, 0, 0, std::u16string(name.substr(4))});
            continue;
        }
        bool known = false;
        for (const NamedKey& key : kNamedKeys) {
            if (key.name == name) {
                steps.push_back({ScriptStep::Kind::Key, 0, key.virtual_key, 0, {}});
                known = true;
                break;
            }
        }
        if (!known) {
            throw ScriptError("unknown key {" + Show(name) + "}");
        }
    }
    return steps;
}

}  // namespace vorlin::simulation
