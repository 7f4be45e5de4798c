#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace vorlin::cli {

// Runs one vorlinctl command line (the arguments after the program name). Questions are
// read from `in`, results go to `out` as UTF-8, errors to `err`; the result is the exit
// status (0 success, 1 failure).
int RunCommandLine(const std::vector<std::u16string>& arguments, std::istream& in,
                   std::ostream& out, std::ostream& err);

}  // namespace vorlin::cli
