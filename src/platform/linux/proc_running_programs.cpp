/*
 * Lists the distinct program files of the running processes by walking /proc and resolving each
 * numeric entry through ProgramFileOfProcess. Processes whose program cannot be resolved are left
 * out, and the list comes back sorted.
 */
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/process_program_file.h"
#include "platform/running_programs.h"

namespace vorlin {

namespace {

// Every numbered folder of /proc is a process; its "exe" link names its program.
class ProcRunningPrograms final : public RunningPrograms {
  public:
    std::vector<std::u16string> ProgramPaths() override {
        std::vector<std::u16string> paths;
        DIR* folder = opendir("/proc");
        // Without /proc the list is simply empty.
        if (folder == nullptr) {
            return paths;
        }
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            // Entries such as self or "." are not processes; only all-digit names are.
            if (name.empty() || !std::all_of(name.begin(), name.end(),
                                             [](char c) { return c >= '0' && c <= '9'; })) {
                continue;
            }
            std::u16string path = ProgramFileOfProcess(std::atoi(name.c_str()));
            if (!path.empty()) {
                paths.push_back(std::move(path));
            }
        }
        closedir(folder);
        // Sorting lets unique drop the repeats left by several processes of one program.
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        return paths;
    }
};

}  // namespace

std::unique_ptr<RunningPrograms> MakeRunningPrograms() {
    return std::make_unique<ProcRunningPrograms>();
}

}  // namespace vorlin
