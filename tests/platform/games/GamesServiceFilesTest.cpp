// The games service's files in the data folder: the player's own (0600,
// journals and damaged copies included), and a link in place of the file is
// never followed: its target is neither created nor written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "platform/games/GamesServiceStore.h"
#include "support/TempDir.h"

namespace
{
using platform::GamesServiceStore;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

// Checks what the games service store leaves on disk by opening it on a temporary data folder and
// examining the files' modes, names and bytes. One test walks a single folder through a new store,
// a reopened one with loose permissions and a damaged one. The other puts a symbolic link where
// the store's file belongs and expects scores to stay in memory, with the link and its target
// unchanged.
mode_t ModeOf(const std::string& path)
{
    struct stat info
    {
    };
    // The mask drops the file type bits and keeps the permissions. A missing file gives 0, which
    // can't pass for 0600.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every file of the folder whose name starts with the store's.
std::vector<std::string> StoreFiles(const std::string& dir)
{
    std::vector<std::string> names;
    // rfind from position 0 can match only at the start, so this is a prefix test that also
    // catches names with a suffix, such as -wal.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(GamesServiceStore::kFileName, 0) == 0)
            names.push_back(entry.path().string());
    return names;
}

class GamesServiceFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Log::ClearHistory();
        // The mask belongs to the whole process, so the old one is kept for TearDown to put back.
        oldMask_ = umask(022);  // the usual umask gives new files 0644
    }
    void TearDown() override
    {
        umask(oldMask_);
        engine::Log::SetEcho(true);
    }
    std::string StorePath() const { return dir_.File(GamesServiceStore::kFileName); }

    TempDir dir_;
    mode_t oldMask_ = 0;
};

TEST_F(GamesServiceFilesTest, TheFileItsJournalsAndDamagedCopiesAreOwnerOnly)
{
    {
        GamesServiceStore store;
        ASSERT_TRUE(store.Open(dir_.Path()));
        ASSERT_TRUE(store.IsPersistent());
        store.AddScore("board", {"alice", 42, "1"});
        // Checked while the store is open and after a write: SQLite normally removes the -wal and
        // -shm files when the last connection closes.
        for (const char* suffix : {"", "-wal", "-shm"})
            EXPECT_EQ(ModeOf(StorePath() + suffix), 0600u) << suffix;
    }
    // An older version's wide-open file is tightened when opened.
    ASSERT_EQ(chmod(StorePath().c_str(), 0644), 0);
    {
        GamesServiceStore store;
        ASSERT_TRUE(store.Open(dir_.Path()));
        EXPECT_EQ(ModeOf(StorePath()), 0600u);
        // The score saved by the first store is still there, so the file was tightened in place,
        // not replaced.
        ASSERT_EQ(store.Scores("board").size(), 1u);
    }
    // A damaged file moved aside stays private, and so does the new one.
    WriteBytes(StorePath(), std::string(4096, 'x'));
    ASSERT_EQ(chmod(StorePath().c_str(), 0644), 0);
    {
        GamesServiceStore store;
        ASSERT_TRUE(store.Open(dir_.Path()));
        store.AddScore("board", {"bob", 7, "2"});
    }
    const auto files = StoreFiles(dir_.Path());
    int damaged = 0;
    for (const std::string& file : files)
    {
        damaged += file.find(".damaged-") != std::string::npos ? 1 : 0;
        EXPECT_EQ(ModeOf(file), 0600u) << file;
    }
    // Exactly one copy was set aside: the two earlier openings, of sound files, made none.
    EXPECT_EQ(damaged, 1);
}

TEST_F(GamesServiceFilesTest, ALinkInPlaceOfTheFileIsNeitherFollowedNorCreated)
{
    // Targets live in another folder, so the count of store files at the end sees only the link.
    TempDir elsewhere;
    struct Case
    {
        const char* what;
        bool targetExists;
    };
    for (const Case& c : {Case{"a link to nothing", false}, Case{"a link to a database", true}})
    {
        SCOPED_TRACE(c.what);
        const std::string target = elsewhere.File(std::string("target-") + c.what);
        if (c.targetExists)
        {
            // A real database with an ordinary mode: following the link would work, and show as
            // changed bytes or a changed mode.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(target.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ASSERT_EQ(chmod(target.c_str(), 0644), 0);
        }
        const std::string before = c.targetExists ? ReadBytes(target) : "";
        // Removes the link left by the previous pass, not its target; on the first pass there is
        // nothing to remove, which is no error.
        std::filesystem::remove(StorePath());
        ASSERT_EQ(symlink(target.c_str(), StorePath().c_str()), 0);
        engine::Log::ClearHistory();
        {
            GamesServiceStore store;
            store.Open(dir_.Path());
            EXPECT_FALSE(store.IsPersistent());
            store.AddScore("board", {"alice", 42, "1"});  // kept in memory
            EXPECT_EQ(store.Scores("board").size(), 1u);
        }
        EXPECT_TRUE(engine::Log::Contains("is a symbolic link"));
        // is_symlink looks at the link itself, while exists follows it, so a link to nothing must
        // still report false below.
        EXPECT_TRUE(std::filesystem::is_symlink(StorePath()));
        EXPECT_EQ(std::filesystem::exists(target), c.targetExists);
        if (c.targetExists)
        {
            EXPECT_EQ(ReadBytes(target), before);
            EXPECT_EQ(ModeOf(target), 0644u);
        }
        EXPECT_EQ(StoreFiles(dir_.Path()).size(), 1u);  // the link alone
    }
}

}  // namespace
