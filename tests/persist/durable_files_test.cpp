#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/persistence_services.h"
#include "support/temporary_folder.h"

namespace vorlin {
namespace {

// The durable files of the platform the tests run on, through one target over a series of
// saves: each step writes a version, commits it or drops the writer, and the folder must
// then hold exactly the files listed.
TEST(DurableFiles, ReplaceTheTargetKeepThePreviousVersionAndLeaveNothingBehind) {
    const struct {
        std::string_view content;
        bool commit;
        std::optional<std::string_view> target;  // nothing: the target does not exist
        std::optional<std::string_view> backup;
        std::vector<std::u16string> folder;
    } steps[] = {
        // A writer dropped before its commit leaves nothing behind.
        {"half", false, std::nullopt, std::nullopt, {}},
        // Nothing to back up the first time.
        {"first", true, "first", std::nullopt, {u"Vorlin.xml"}},
        {"second", true, "second", "first", {u"Vorlin.bak", u"Vorlin.xml"}},
        // An existing backup is replaced.
        {"third", true, "third", "second", {u"Vorlin.bak", u"Vorlin.xml"}},
        // A dropped writer leaves both versions as they were.
        {"never", false, "third", "second", {u"Vorlin.bak", u"Vorlin.xml"}},
    };
    testing::TemporaryFolder folder;
    const auto files = MakeDurableFiles();
    const auto target = folder / "Vorlin.xml";
    const auto backup = folder / "Vorlin.bak";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.content);
        {
            auto writer = files->Create(target, backup);
            writer->Write(step.content);
            if (step.commit) {
                writer->Commit();
            }
        }
        EXPECT_EQ(testing::FolderContent(folder.Path()), step.folder);
        if (step.target) {
            EXPECT_EQ(testing::ReadBytes(target), *step.target);
        }
        if (step.backup) {
            EXPECT_EQ(testing::ReadBytes(backup), *step.backup);
        }
    }
}

}  // namespace
}  // namespace vorlin
