#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlin {

// Splits a run item's parameters into a program's arguments, by the rules by which Windows
// programs split their command line, so that an item written there works here alike:
// - spaces and tabs separate arguments;
// - double quotes group: blanks between them belong to the argument, and the quotes go;
//   two double quotes inside quotes stand for one; "" alone is an empty argument;
// - a backslash before a double quote makes it a plain character (\" gives "), and pairs of
//   backslashes before a double quote give one backslash each; any other backslash is a
//   plain character.
// Nothing else is special: no shell ever sees the arguments, so ; $ ` * ~ and the like reach
// the program as they are.
std::vector<std::u16string> SplitProgramParameters(std::u16string_view parameters);

}  // namespace vorlin
