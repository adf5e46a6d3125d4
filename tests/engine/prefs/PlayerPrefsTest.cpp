/*
 * Checks what saved values look like after the database file is closed and opened again. Most
 * tests write through the static PlayerPrefs calls, reopen, and read back, so that the last reads
 * answer from the file and not from memory. Others write rows straight into the file, count
 * allocations during reads, or switch to values held in memory alone. PlayerPrefs and the log are
 * shared by the whole process, so the order of opening, closing and reading matters in each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

using engine::Log;
using engine::PlayerPrefs;

namespace
{

struct IntCase
{
    const char* key;
    int value;
};

TEST_F(PlayerPrefsTest, IntsFloatsAndStringsSurviveReopen)
{
    // The two ends of the int range must come back whole. The last key holds a quote and an SQL
    // statement, so it survives only if keys are passed as data and not pasted into the
    // statement's text.
    const IntCase ints[] = {{"zero", 0},
                            {"negative", -42},
                            {"max", INT_MAX},
                            {"min", INT_MIN},
                            {"", 7},  // the empty key is a key like any other
                            {"it's'; DROP TABLE prefs; --", 99}};
    for (const IntCase& c : ints) PlayerPrefs::SetInt(c.key, c.value);
    PlayerPrefs::SetFloat("PLAYER_TOTAL_PLAY_TIME", 1234.5f);
    // Small enough to turn into zero if it were written with a fixed number of decimals. A float
    // fits a double exactly, which is why the read below can compare with plain equality.
    PlayerPrefs::SetFloat("tiny", -1.0e-30f);
    PlayerPrefs::SetString("LastRewardTime", "12/23/2026 15:01:02");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("unicode", "Kätzchen 猫 🐈");
    // The length is given because a view made from the bare literal would end at the zero byte and
    // hold only the first letter.
    PlayerPrefs::SetString("nul", std::string_view("a\0b", 3));
    Reopen();

    // None of the values above is -1, so a lost key shows up as a mismatch.
    for (const IntCase& c : ints) EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.value) << c.key;
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAYER_TOTAL_PLAY_TIME"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1.0e-30f);
    EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), "12/23/2026 15:01:02");
    // An empty text that was stored is not a missing key: the read below must give the empty text
    // and not the default.
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "Kätzchen 猫 🐈");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
}

TEST_F(PlayerPrefsTest, OverwriteKeepsOnlyTheLastValue)
{
    for (int i = 0; i < 50; ++i) PlayerPrefs::SetInt("Diamonds", i);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Diamonds"), 49);
}

// A value written again as it is held costs no write; anything that only
// looks the same (another type, the other zero, a key deleted in between)
// must still reach the file.
TEST_F(PlayerPrefsTest, AWriteThatOnlyLooksLikeTheHeldValueReachesTheFile)
{
    // One case is two writes with a reopen after each, then a check. The lambdas capture nothing,
    // so they convert to plain function pointers.
    struct Case
    {
        const char* between;
        void (*first)();
        void (*second)();
        void (*expect)();
    };
    // In the first case 0.0f == -0.0f is true, so only the sign bit tells the two apart; the
    // default 1.0f has that bit clear, and a missing key fails as well. In the second, the int
    // read must give -1, because the key is now a float and its old int row would still have
    // answered 5.
    const Case cases[] = {
        {"float 0 then -0", [] { PlayerPrefs::SetFloat("k", 0.0f); },
         [] { PlayerPrefs::SetFloat("k", -0.0f); },
         [] { EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("k", 1.0f))); }},
        {"int 5 then float 5", [] { PlayerPrefs::SetInt("k", 5); },
         [] { PlayerPrefs::SetFloat("k", 5.0f); },
         [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1); }},
        {"float 5 then int 5", [] { PlayerPrefs::SetFloat("k", 5.0f); },
         [] { PlayerPrefs::SetInt("k", 5); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 5); }},
        {"int 5 then text 5", [] { PlayerPrefs::SetInt("k", 5); },
         [] { PlayerPrefs::SetString("k", "5"); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("k"), "5"); }},
        {"int 5, deleted, int 5",
         []
         {
             PlayerPrefs::SetInt("k", 5);
             PlayerPrefs::DeleteKey("k");
         },
         [] { PlayerPrefs::SetInt("k", 5); }, [] { EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 5); }},
        {"text, all deleted, the same text",
         []
         {
             PlayerPrefs::SetString("k", "cat_07");
             PlayerPrefs::DeleteAll();
         },
         [] { PlayerPrefs::SetString("k", "cat_07"); },
         [] { EXPECT_EQ(PlayerPrefs::GetString("k"), "cat_07"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.between);
        // The cases share the key k, so the row of the case before has to go first.
        PlayerPrefs::DeleteAll();
        c.first();
        // After this reopen the held value is the one loaded from the file, and the second write
        // is compared with that. The reopen after the second write makes the check read the file
        // too.
        Reopen();
        c.second();
        Reopen();
        c.expect();
    }

    PlayerPrefs::SetInt("Diamonds", 75);
    // SQLite in write-ahead mode appends committed changes to the file ending in -wal, so its size
    // shows whether a set caused a write.
    const auto walSize = [this] { return std::filesystem::file_size(DbPath() + "-wal"); };
    const auto written = walSize();
    for (int i = 0; i < 20; ++i) PlayerPrefs::SetInt("Diamonds", 75);
    EXPECT_EQ(walSize(), written);
    // A changed value must make the file grow, which proves that the equal sizes above mean
    // something.
    PlayerPrefs::SetInt("Diamonds", 76);
    EXPECT_GT(walSize(), written);
}

TEST_F(PlayerPrefsTest, MissingKeysReadAsTheDefault)
{
    EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));
    EXPECT_EQ(PlayerPrefs::GetInt("nothing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("nothing", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("nothing", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetString("nothing"), "");
}

// Types are not converted into each other: the int 3 read as a float gives the default -1, not 3.
// The defaults differ from the stored values so that a silent conversion would show.
TEST_F(PlayerPrefsTest, AKeyOfAnotherTypeReadsAsTheDefault)
{
    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 3.0f);
    PlayerPrefs::SetString("s", "3");
    for (int pass = 0; pass < 2; ++pass)  // in memory, then from the file
    {
        SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
        EXPECT_TRUE(PlayerPrefs::HasKey("s"));
        Reopen();
    }
    // Setting another type replaces the key's type.
    PlayerPrefs::SetString("i", "now text");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that was never set is allowed and must leave the other keys alone.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Set after DeleteAll, so it must outlast it; if the two reached the file in the other order,
    // this key would be lost as well.
    PlayerPrefs::SetInt("after", 1);
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefusedAndKeepThePreviousValue)
{
    PlayerPrefs::SetFloat("PLAYER_TOTAL_PLAY_TIME", 10.0f);
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()})
        PlayerPrefs::SetFloat("PLAYER_TOTAL_PLAY_TIME", bad);
    // A refused value must not create the key either. With the three refusals in the loop this
    // makes the four log lines counted next.
    PlayerPrefs::SetFloat("never", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Log::Count("refusing to save a non-finite float"), 4u);
    EXPECT_FALSE(PlayerPrefs::HasKey("never"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("PLAYER_TOTAL_PLAY_TIME"), 10.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("never"));
}

TEST_F(PlayerPrefsTest, RowsWhoseValueDoesNotMatchTheirTypeReadAsMissing)
{
    PlayerPrefs::SetInt("good", 1);
    // Closed first, so that the rows below enter the file directly and Open has to judge them as
    // it loads.
    PlayerPrefs::Close();
    // The columns are key, type and value. SQLite integers hold 64 bits, so 9000000000 can be
    // stored, but it is past INT_MAX, 2147483647, and must not be cut down to some other int.
    ExecOnFile(
        "INSERT INTO prefs VALUES('text-as-int', 'int', 'abc');"
        "INSERT INTO prefs VALUES('huge-int', 'int', 9000000000);"
        "INSERT INTO prefs VALUES('null-float', 'float', NULL);"
        "INSERT INTO prefs VALUES('int-as-string', 'string', 5);");
    ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const char* key : {"text-as-int", "huge-int", "null-float", "int-as-string"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // One message for each bad row, while the good row still reads as 1: a bad row costs only
    // itself and does not make the whole database count as unreadable.
    EXPECT_EQ(Log::Count("does not match its type"), 4u);
    EXPECT_FALSE(Log::Contains("not a readable database"));
}

}  // namespace

#include "support/AllocationCounter.h"

using testsupport::allocations;

namespace
{

// A long key, past any small-string buffer, catches a read that copies it.
TEST_F(PlayerPrefsTest, ReadsDoNotAllocate)
{
    const std::string key = "achievement_progress_of_a_rather_long_key_name_0001";
    PlayerPrefs::SetInt(key, 5);
    PlayerPrefs::SetFloat(key + "_f", 1.5f);
    const std::string_view view = key;
    // Joined before the counter is read, since making this string may allocate and would be
    // counted against the reads.
    const std::string floatKey = key + "_f";
    long sum = 0;
    const long before = allocations;
    for (int i = 0; i < 1000; ++i)
    {
        sum += PlayerPrefs::GetInt(view);
        // A key that is not there must be looked up without an allocation too, and it adds its
        // default of 1 to the sum.
        sum += PlayerPrefs::GetInt("PlayerBestScore_that_is_not_there_at_all", 1);
        sum += PlayerPrefs::GetFloat(floatKey) == 1.5f ? 1 : 0;
        sum += PlayerPrefs::HasKey(view) ? 1 : 0;
    }
    EXPECT_EQ(allocations - before, 0);
    // Each pass adds 5 for the int, 1 for the default, 1 for the matching float and 1 for HasKey,
    // so 1000 passes give 8000. A read that was cheap but wrong would miss this total.
    EXPECT_EQ(sum, 1000 * (5 + 1 + 1 + 1));
}

}  // namespace

namespace
{
// A replay's saved data: a copy of the rows it began with, changed in
// memory only, while the file keeps what it held; Rows gives them back
// sorted, each of its own type.
TEST_F(PlayerPrefsTest, InMemoryValuesStartFromTheRowsAndNeverReachTheFile)
{
    PlayerPrefs::SetInt("PlayerDiamonds", 30);
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::SetString("Skin", "tabby");
    // Taken while the file is still the source. The order is by key and not by time of writing:
    // Skin was set last but comes before Volume.
    const auto rows = PlayerPrefs::Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, "PlayerDiamonds");
    EXPECT_EQ(rows[1].first, "Skin");
    EXPECT_EQ(rows[2].first, "Volume");

    PlayerPrefs::OpenInMemory(rows);
    EXPECT_TRUE(PlayerPrefs::IsInMemory());
    EXPECT_TRUE(PlayerPrefs::IsSaving()) << "nothing is owed to a file";
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 30);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), "tabby");
    PlayerPrefs::SetInt("PlayerDiamonds", 999);
    PlayerPrefs::SetInt("PlayerBestScore", 77);
    PlayerPrefs::DeleteKey("Skin");
    // Clears the copy only. The key set next is the one value left in memory, and neither Save nor
    // Update may carry it or the deletions to the file.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("late", "x");
    PlayerPrefs::Save();
    PlayerPrefs::Update(10.0f);
    EXPECT_EQ(PlayerPrefs::GetString("late"), "x");
    // Closing also ends the in-memory mode, so the reopen below goes back to the file, where the
    // diamonds are still 30 and not 999.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsInMemory());

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerDiamonds"), 30);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerBestScore"));
    EXPECT_FALSE(PlayerPrefs::HasKey("late"));
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), "tabby");
}
}  // namespace
