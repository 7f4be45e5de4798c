/*
 * Turns each argument after the program name into UTF-16 and hands the list, with the standard
 * streams, to RunCommandLine.
 */
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "text/utf.h"

// Windows hands the arguments over as UTF-16 (wmain); elsewhere they arrive as UTF-8.
#if defined(_WIN32)
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> arguments;
    for (int index = 1; index < argc; ++index) {
        const std::wstring_view argument(argv[index]);
        // Each UTF-16 unit from wmain is copied over unchanged.
        arguments.emplace_back(argument.begin(), argument.end());
    }
    return vorlin::cli::RunCommandLine(arguments, std::cin, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int index = 1; index < argc; ++index) {
        try {
            // The first argument that is not valid UTF-8 ends the program with status 1, naming
            // its position counted from 1.
            arguments.push_back(vorlin::Utf8ToUtf16(argv[index]));
        } catch (const vorlin::Utf8Error& error) {
            std::cerr << "vorlinctl: argument " << index << " is not valid UTF-8: " << error.what()
                      << '\n';
            return 1;
        }
    }
    return vorlin::cli::RunCommandLine(arguments, std::cin, std::cout, std::cerr);
}
#endif
