// The save under faults: a file that can only be read, a lock that blocks
// even reading, and writes that are still failing when the store closes.
// Progress is read where it can be, never replaced by defaults, and nothing
// the session changed is lost while the process lives.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PrefsFixture.h"

using engine::Log;
using engine::PlayerPrefs;

namespace
{

// Root passes every file mode by two capabilities; without them root is held
// to the modes as the owner of its files is. True once they are gone.
bool DropModeOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, caps) != 0)
        return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    {
        const unsigned bit = 1u << (cap % 32);
        caps[cap / 32].effective &= ~bit;
        caps[cap / 32].permitted &= ~bit;
    }
    return syscall(SYS_capset, &header, caps) == 0;
}

// Runs `scenario` in a child process held to file modes as their owner is,
// even when the tests run as root. (Not as another user: the temp folder
// above `dir` may be one that only its owner can enter.) The child's exit
// code is the scenario's: 0 when every check held, else the failed check.
int AsOwnerOf(const std::string& dir, int (*scenario)(const std::string& dir))
{
    const pid_t child = fork();
    if (child == 0)
    {
        if (getuid() == 0 && !DropModeOverride())
            _exit(101);
        _exit(scenario(dir));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}

#define CHILD_CHECK(n, condition) \
    if (!(condition))             \
    return n

int ReadOnlyScenario(const std::string& dir)
{
    Log::SetEcho(false);
    const std::string file = dir + "/" + PlayerPrefs::kFileName;
    CHILD_CHECK(1, chmod(file.c_str(), 0400) == 0 && chmod(dir.c_str(), 0500) == 0);
    CHILD_CHECK(2, !PlayerPrefs::Open(dir));
    // The real progress, not a new installation's defaults.
    CHILD_CHECK(3, PlayerPrefs::GetInt("PlayerDiamonds", 75) == 500);
    CHILD_CHECK(4, PlayerPrefs::GetString("ActiveCharacter") == "cat_07");
    CHILD_CHECK(5, !PlayerPrefs::IsSaving());
    PlayerPrefs::SetInt("PlayerDiamonds", 530);
    for (int i = 0; i < 5; ++i) PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
    CHILD_CHECK(6, Log::Count("cannot write") == 1);  // said once, not every retry
    CHILD_CHECK(7, PlayerPrefs::GetInt("PlayerDiamonds") == 530);

    // The player fixes the permissions; the next retry saves.
    CHILD_CHECK(8, chmod(dir.c_str(), 0700) == 0 && chmod(file.c_str(), 0600) == 0);
    PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
    CHILD_CHECK(9, PlayerPrefs::IsSaving());
    PlayerPrefs::Close();
    CHILD_CHECK(10, PlayerPrefs::Open(dir));
    CHILD_CHECK(11, PlayerPrefs::GetInt("PlayerDiamonds") == 530);
    CHILD_CHECK(12, PlayerPrefs::GetString("ActiveCharacter") == "cat_07");
    PlayerPrefs::Close();
    return 0;
}

TEST_F(PlayerPrefsTest, AReadOnlySaveIsReadAndWrittenOnceItCanBe)
{
    PlayerPrefs::SetInt("PlayerDiamonds", 500);
    PlayerPrefs::SetString("ActiveCharacter", "cat_07");
    PlayerPrefs::Close();
    EXPECT_EQ(AsOwnerOf(dir.Path(), ReadOnlyScenario), 0);
}

// Another process holds the file so that nothing can be read (an exclusive
// lock). The session starts on the defaults; once the file is reached, what
// it holds wins over those defaults, and the session's new keys are added.
TEST_F(PlayerPrefsTest, AnUnreadableLockedSaveIsMergedWhenTheLockGoes)
{
    PlayerPrefs::SetInt("PlayerDiamonds", 500);
    PlayerPrefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "SELECT count(*) FROM prefs;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    EXPECT_FALSE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds", 75), 75);  // nothing could be read
    PlayerPrefs::SetInt("PlayerDiamonds", 80);                 // 75 + 5 collected
    PlayerPrefs::SetInt("cat_03", 1);
    PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
    EXPECT_FALSE(PlayerPrefs::IsSaving());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
    EXPECT_TRUE(PlayerPrefs::IsSaving());
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 500);  // the saved balance is kept
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 500);
    EXPECT_EQ(PlayerPrefs::GetInt("cat_03"), 1);
}

// Writes still failing when the store closes are kept for the next Open of
// the same file in this process.
TEST_F(PlayerPrefsTest, WritesStillFailingAtCloseAreWrittenByTheNextOpen)
{
    PlayerPrefs::SetInt("PlayerDiamonds", 100);
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        PlayerPrefs::SetInt("PlayerDiamonds", 140);
        PlayerPrefs::DeleteKey("PlayerDiamonds");
        PlayerPrefs::SetInt("PlayerDiamonds", 150);
        PlayerPrefs::SetString("LastRewardTime", "2026-12-25T08:00:00Z");
        PlayerPrefs::Close();  // waits its longer while, then gives up
        EXPECT_TRUE(Log::Contains("kept in memory for the next time"));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 150);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), "2026-12-25T08:00:00Z");
    Reopen();  // and they are in the file now
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 150);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), "2026-12-25T08:00:00Z");
}

TEST_F(PlayerPrefsTest, TheSaveAndItsJournalsArePrivate)
{
    PlayerPrefs::Close();
    for (const char* suffix : {"", "-wal"})
    {
        const std::string path = DbPath() + suffix;
        if (std::filesystem::exists(path))
            chmod(path.c_str(), 0666);
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    PlayerPrefs::SetInt("PlayerDiamonds", 1);
    for (const char* suffix : {"", "-wal", "-shm"})
    {
        struct stat info
        {
        };
        ASSERT_EQ(stat((DbPath() + suffix).c_str(), &info), 0) << suffix;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

}  // namespace
