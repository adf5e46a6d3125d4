// The save never stops the game: damaged files are moved aside, a store
// that cannot be opened or written keeps the values in memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "PrefsFixture.h"

using engine::Log;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace
{

std::vector<std::string> CorruptCopies(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos)
            names.push_back(name);
    }
    return names;
}

struct Damage
{
    const char* name;
    void (*make)(PlayerPrefsTest& test, const std::string& path);
};

void GarbageBytes(PlayerPrefsTest&, const std::string& path)
{
    WriteBytes(path, std::string(5000, '\x5a') + "not a database at all");
}

void TruncatedDatabase(PlayerPrefsTest&, const std::string& path)
{
    // Enough rows for many pages, then cut the file in half.
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Close();
    ASSERT_FALSE(fs::exists(path + "-wal"));  // the close folded the journal in
    fs::resize_file(path, fs::file_size(path) / 2);
}

void WrongSchema(PlayerPrefsTest& test, const std::string&)
{
    PlayerPrefs::Close();
    test.ExecOnFile(
        "DROP TABLE prefs; CREATE TABLE prefs(name TEXT, data BLOB);"
        "INSERT INTO prefs VALUES('Diamonds', 5)");
}

void ForeignDatabase(PlayerPrefsTest& test, const std::string&)
{
    PlayerPrefs::Close();
    test.ExecOnFile("DROP TABLE prefs; CREATE TABLE scores(x)");
}

class DamagedFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Damage>
{
};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts)
{
    PlayerPrefs::SetInt("Diamonds", 5);
    PlayerPrefs::Close();
    GetParam().make(*this, DbPath());
    if (HasFatalFailure())
        return;
    const std::string damaged = ReadBytes(DbPath());
    Log::ClearHistory();

    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_EQ(Log::Count("is not a readable database"), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("Diamonds"));

    const std::vector<std::string> copies = CorruptCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(std::regex_match(copies[0], std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)")))
        << copies[0];
    EXPECT_EQ(ReadBytes(dir.File(copies[0])), damaged);
    EXPECT_TRUE(Log::Contains(copies[0]));

    // The fresh store works and stays healthy.
    PlayerPrefs::SetInt("Diamonds", 7);
    Log::ClearHistory();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 7);
    EXPECT_FALSE(Log::Contains("not a readable database"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(Damage{"GarbageBytes", GarbageBytes},
                                           Damage{"TruncatedDatabase", TruncatedDatabase},
                                           Damage{"WrongSchema", WrongSchema},
                                           Damage{"ForeignDatabase", ForeignDatabase}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerPrefsTest, TwoDamagedFilesInOneSecondKeepBothCopies)
{
    for (int i = 0; i < 2; ++i)
    {
        PlayerPrefs::Close();
        WriteBytes(DbPath(), "garbage " + std::to_string(i) + std::string(4096, '!'));
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    }
    EXPECT_EQ(CorruptCopies(dir.Path()).size(), 2u);
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsANewStoreNotDamage)
{
    PlayerPrefs::Close();
    WriteBytes(DbPath(), "");
    Log::ClearHistory();
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
    PlayerPrefs::SetInt("x", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, AnUnusableDirectoryKeepsValuesInMemory)
{
    PlayerPrefs::Close();
    // A regular file where a directory should be: no one, root included,
    // can create the store under it.
    WriteBytes(dir.File("blocker"), "x");
    Log::ClearHistory();
    EXPECT_FALSE(PlayerPrefs::Open(dir.File("blocker/data")));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(Log::Contains("saved data is kept in memory only"));
    EXPECT_FALSE(Log::Contains("not a readable database"));  // nothing to move aside

    PlayerPrefs::SetInt("Diamonds", 30);
    PlayerPrefs::SetString("name", "cat");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 30);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "cat");
    EXPECT_FALSE(Log::Contains("could not save"));
}

// Another connection holding the write lock, as a second copy of the game would.
class WriteLock
{
public:
    explicit WriteLock(const std::string& path)
    {
        sqlite3_open(path.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLock()
    {
        Release();
        sqlite3_close(db_);
    }
    bool Locked() const { return locked_; }
    void Release()
    {
        if (locked_)
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

TEST_F(PlayerPrefsTest, AWriteThatFailsIsKeptInMemoryAndRetriedOnSave)
{
    PlayerPrefs::SetInt("Diamonds", 1);
    PlayerPrefs::SetInt("gone", 1);
    WriteLock lock(DbPath());
    ASSERT_TRUE(lock.Locked());

    PlayerPrefs::SetInt("Diamonds", 31);  // waits for the busy timeout, then fails
    PlayerPrefs::DeleteKey("gone");
    // Said once for the lock, not once for each key it holds back.
    EXPECT_EQ(Log::Count("could not save"), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 31);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    lock.Release();
    Log::ClearHistory();
    PlayerPrefs::Save();
    EXPECT_FALSE(Log::Contains("could not save"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 31);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
}

// A lock that holds back a start's thirty keys is one line, however many
// keys and retries fail under it; once all is written, the next lock is
// said again.
TEST_F(PlayerPrefsTest, ALockIsReportedOnceNotOnceForEachKeyItHoldsBack)
{
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        {
            WriteLock lock(DbPath());
            ASSERT_TRUE(lock.Locked());
            for (int i = 0; i < 30; ++i) PlayerPrefs::SetInt("key" + std::to_string(i), round);
            PlayerPrefs::DeleteKey("key0");
            for (int retry = 0; retry < 3; ++retry) PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
            PlayerPrefs::Save();
            EXPECT_EQ(Log::Count("could not save"), static_cast<std::size_t>(round));
        }
        PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
        EXPECT_TRUE(PlayerPrefs::IsSaving());
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("key29"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
}

TEST_F(PlayerPrefsTest, AFailedDeleteAllIsRetriedWithoutLosingLaterWrites)
{
    PlayerPrefs::SetInt("old", 1);
    {
        WriteLock lock(DbPath());
        ASSERT_TRUE(lock.Locked());
        PlayerPrefs::DeleteAll();
        EXPECT_TRUE(Log::Contains("could not delete all keys"));
    }
    PlayerPrefs::SetInt("new", 2);  // lands on the file before the retried delete-all
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
}

// A write never waits out another process's lock inside a frame: it fails
// at once, stays in memory, and a later retry from the frame loop lands it.
TEST_F(PlayerPrefsTest, AWriteUnderABrieflyHeldLockFailsFastAndLandsOnARetry)
{
    {
        WriteLock lock(DbPath());
        ASSERT_TRUE(lock.Locked());
        PlayerPrefs::SetInt("Diamonds", 12);
        EXPECT_TRUE(Log::Contains("could not save \"Diamonds\""));
        EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 12);
        PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);  // still locked: waits on
        EXPECT_TRUE(PlayerPrefs::IsSaving());             // a moment is not "not saving"
    }
    Log::ClearHistory();
    PlayerPrefs::Update(PlayerPrefs::kRetrySeconds);
    EXPECT_FALSE(Log::Contains("could not save"));
    // Read the file itself, not the cache.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Diamonds'", -1, &row, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 12);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

}  // namespace
