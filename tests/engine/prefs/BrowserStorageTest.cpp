// The stamp by which the browser build notices that a saved file changed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/BrowserStorage.h"
#include "support/TempDir.h"

namespace
{
using engine::BrowserStorage;
using testsupport::TempDir;
using testsupport::WriteBytes;

TEST(BrowserStorageStamp, ChangesWithEveryKindOfWriteAndNotWithoutOne)
{
    TempDir dir;
    const BrowserStorage::Stamp empty = BrowserStorage::StampOf(dir.Path());
    EXPECT_EQ(empty.files, 0);

    WriteBytes(dir.File("prefs.sqlite"), "abc");
    const BrowserStorage::Stamp one = BrowserStorage::StampOf(dir.Path());
    EXPECT_EQ(one.files, 1);
    EXPECT_FALSE(one == empty) << "a new file";
    EXPECT_TRUE(BrowserStorage::StampOf(dir.Path()) == one) << "nothing written, nothing to sync";

    WriteBytes(dir.File("prefs.sqlite"), "abcd");
    EXPECT_FALSE(BrowserStorage::StampOf(dir.Path()) == one) << "a file that grew";

    EXPECT_EQ(BrowserStorage::StampOf(dir.File("missing")).files, 0) << "no directory, no files";

    // A recording grows chunk by chunk in a folder of its own; deeper
    // folders are not the game's.
    std::filesystem::create_directories(dir.File("replays/deeper"));
    WriteBytes(dir.File("replays/deeper/other"), "x");
    const BrowserStorage::Stamp folders = BrowserStorage::StampOf(dir.Path());
    EXPECT_EQ(folders.files, 1);
    WriteBytes(dir.File("replays/run.thr"), "THRP");
    const BrowserStorage::Stamp recorded = BrowserStorage::StampOf(dir.Path());
    EXPECT_EQ(recorded.files, 2);
    WriteBytes(dir.File("replays/run.thr"), "THRP+chunk");
    EXPECT_FALSE(BrowserStorage::StampOf(dir.Path()) == recorded) << "a recording's new chunk";
}

}  // namespace
