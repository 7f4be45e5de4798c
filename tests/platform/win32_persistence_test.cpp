/*
 * Runs the Windows persistence ports against the real system: the run-at-startup value is cleared,
 * written and cleared again, and the default data folder must be a "Vorlin" folder directly under
 * LOCALAPPDATA.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/win32_persistence.h"

namespace vorlin {
namespace {

TEST(Win32RunKey, TheVorlinValueAppearsAndDisappears) {
    Win32RunKey run_key;
    run_key.SetRunAtStartup(false, {});
    EXPECT_FALSE(run_key.IsRegistered());
    run_key.SetRunAtStartup(true, L"C:\\Program Files\\Vorlin\\Vorlin.exe");
    EXPECT_TRUE(run_key.IsRegistered());
    run_key.SetRunAtStartup(false, {});
    EXPECT_FALSE(run_key.IsRegistered());
    // Clearing a value that is already gone must simply return.
    run_key.SetRunAtStartup(false, {});
}

TEST(Win32DataFolder, LivesUnderTheLocalApplicationDataFolder) {
    const std::filesystem::path folder = Win32DataFolder().DefaultDataFolder();
    EXPECT_EQ(folder.filename(), "Vorlin");
    const char* local = std::getenv("LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(folder.parent_path(), std::filesystem::path(local));
}

}  // namespace
}  // namespace vorlin
