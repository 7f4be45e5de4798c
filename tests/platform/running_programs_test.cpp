// The running programs the exceptions page offers: every readable process's program, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "linux_test_processes.h"
#include "platform/linux/process_program_file.h"
#include "platform/running_programs.h"

namespace vorlin {
namespace {

// A sleeping child gives the list one known program besides the test runner itself. It lives as
// long as the returned handle, so it is still running when the list is taken below.
TEST(RunningPrograms, ListsRunningProgramsOnceAndSorted) {
    const auto child = testing::ChildProcess::Start({"sleep", "30"});
    ASSERT_NE(child, nullptr);
    // The expected path comes from the same per-process lookup. An empty result means the child's
    // program could not be read, and the test stops there.
    const std::u16string sleep_program = ProgramFileOfProcess(child->Id());
    ASSERT_FALSE(sleep_program.empty());

    const std::vector<std::u16string> paths = MakeRunningPrograms()->ProgramPaths();
    EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
    // With no predicate, adjacent_find returns end only when no two neighbours are equal. On a
    // list already checked as sorted, that means no path appears twice.
    EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
    EXPECT_NE(std::find(paths.begin(), paths.end(), sleep_program), paths.end());
    // The test binary must be listed too. /proc/self/exe gives its path as the kernel resolved it.
    EXPECT_NE(std::find(paths.begin(), paths.end(),
                        std::filesystem::read_symlink("/proc/self/exe").u16string()),
              paths.end());
}

}  // namespace
}  // namespace vorlin
