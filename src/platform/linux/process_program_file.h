#pragma once

#include <string>

namespace vorlin {

// The program file of a running process: where /proc/PID/exe leads, without the
// " (deleted)" that the kernel appends once the file was replaced (as a package update
// does: the per-application rules are about the program, not about that copy of it).
// Empty when it cannot be read (a process of another user, one that ended, a kernel thread)
// or when the path is not UTF-8 text.
std::u16string ProgramFileOfProcess(int process_id);

}  // namespace vorlin
