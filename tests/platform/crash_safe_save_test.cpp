// A process killed in the middle of saving must leave either the old or the new item file,
// complete, under the data file's name.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "persist/xml_io.h"
#include "platform/persistence_services.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace vorlin {
namespace {

constexpr int kItems = 20000;

TEST(CrashSafeSave, KillingTheWriterNeverLeavesAPartialOrMissingFile) {
    testing::TemporaryFolder folder;
    const auto file = folder / "Vorlin.xml";
    std::mt19937 random(99);
    const auto files = MakeDurableFiles();
    ManualClock clock;
    const TXMLIO io(*files, clock);
    for (int round = 0; round < 30; ++round) {
        const std::string program = VORLIN_SAVE_LOOP_PROGRAM;
        const std::string path = file.string();
        const std::string count = std::to_string(kItems);
        char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                             const_cast<char*>(count.c_str()), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ), 0);
        // The first save has happened once the file exists; then kill at a random moment.
        while (!std::filesystem::exists(file)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 200));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        ASSERT_TRUE(std::filesystem::exists(file)) << "round " << round;
        LearningOptions options;
        TListHandler registry(options, clock);
        const LoadReport report = io.LoadItemsFromFile(file, registry);
        const int loaded =
            report.loaded.contains("replacement") ? report.loaded.at("replacement") : 0;
        EXPECT_TRUE(loaded == kItems || loaded == kItems + 1)
            << "round " << round << ": " << loaded;
        EXPECT_TRUE(testing::ReadBytes(file).ends_with("</vorlin>\r\n")) << "round " << round;
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace vorlin
