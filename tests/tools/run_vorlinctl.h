#pragma once

// Runs one vorlinctl command line in the test process, as the program would with these
// UTF-8 arguments after its name.
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "support/text_literals.h"

namespace vorlin::cli {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// `input` is what the command reads from standard input (answers to its questions).
inline Outcome RunVorlinctl(const std::vector<std::string>& arguments,
                            const std::string& input = "") {
    std::vector<std::u16string> converted;
    for (const std::string& argument : arguments) {
        converted.push_back(vorlin::testing::U(argument.c_str()));
    }
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(converted, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace vorlin::cli
