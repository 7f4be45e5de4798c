#pragma once

#include <string>
#include <vector>

namespace vorlin {

// The data folder given on the command line: exactly two arguments, the first "-inifile"
// (letter case included), name it; a second argument longer than three characters loses a
// leading and then a trailing double quote. Any other command line gives none (empty).
// `arguments` excludes the program's own name.
std::u16string DataFolderOverride(const std::vector<std::u16string>& arguments);

}  // namespace vorlin
