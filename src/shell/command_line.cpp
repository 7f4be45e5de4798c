/*
 * Picks the data folder out of an "-inifile <folder>" command line and strips the quotes around
 * the folder.
 */
#include "shell/command_line.h"

namespace vorlin {

std::u16string DataFolderOverride(const std::vector<std::u16string>& arguments) {
    if (arguments.size() != 2 || arguments[0] != u"-inifile") {
        return {};
    }
    std::u16string folder = arguments[1];
    // Only values of four or more characters lose quotes, so a short value stays as given.
    if (folder.size() > 3) {
        if (folder.front() == u'"') {
            folder.erase(0, 1);
        }
        if (!folder.empty() && folder.back() == u'"') {
            folder.pop_back();
        }
    }
    return folder;
}

}  // namespace vorlin
