/*
 * Checks two Linux persistence ports against the environment variables they read: the default data
 * folder, built from XDG_DATA_HOME or HOME, and the autostart entry, written under
 * XDG_CONFIG_HOME. ScopedVariable sets a variable for one scope and then restores its old value or
 * its absence, so the cases do not leak into each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/linux/xdg_data_folder.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
  public:
    // The name is kept as a pointer, so it must outlive the object; the tests pass literals.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(XdgDataFolder, FollowsTheBaseFolderVariables) {
    {
        // An absolute XDG_DATA_HOME is used with the application folder appended; the inner scope
        // restores the variable before the fallback case.
        const ScopedVariable data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(XdgDataFolder().DefaultDataFolder(), std::filesystem::path("/srv/data/Vorlin"));
    }
    const ScopedVariable home("HOME", "/home/someone");
    // A relative XDG_DATA_HOME is ignored, so the folder falls back to HOME plus .local/share.
    const ScopedVariable relative("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(XdgDataFolder().DefaultDataFolder(),
              std::filesystem::path("/home/someone/.local/share/Vorlin"));
}

TEST(AutostartDesktopEntry, AppearsAndDisappears) {
    testing::TemporaryFolder config;
    const ScopedVariable variable("XDG_CONFIG_HOME", config.Path().string());
    AutostartDesktopEntry entry;
    EXPECT_FALSE(entry.IsRegistered());
    // The path holds a space, so the Exec line must quote it.
    entry.SetRunAtStartup(true, "/opt/vor lin/bin/vorlin");
    EXPECT_TRUE(entry.IsRegistered());
    const std::string text = testing::ReadBytes(config / "autostart/vorlin.desktop");
    EXPECT_NE(text.find("Exec=\"/opt/vor lin/bin/vorlin\"\n"), std::string::npos) << text;
    entry.SetRunAtStartup(false, {});
    EXPECT_FALSE(entry.IsRegistered());
    entry.SetRunAtStartup(false, {});  // no registration left is no error
}

}  // namespace
}  // namespace vorlin
