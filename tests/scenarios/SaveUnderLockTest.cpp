// The real game on a save that another process holds: the player sees their
// progress, the menu says it is not being saved, and once the lock goes the
// frame loop writes what waited and the notice leaves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "support/TempDir.h"

namespace
{

int SavedInt(sqlite3* db, const char* key)
{
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
    const int value = sqlite3_step(row) == SQLITE_ROW ? sqlite3_column_int(row, 0) : -1;
    sqlite3_finalize(row);
    return value;
}

TEST(SaveUnderLock, TheMenuSaysProgressIsNotSavedUntilTheLockGoes)
{
    testsupport::TempDir dir;
    const std::string path = dir.File(engine::PlayerPrefs::kFileName);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA journal_mode=WAL;"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK "
                     "(type IN ('int','float','string')), value);"
                     "INSERT INTO prefs VALUES('PlayerDiamonds','int',500),"
                     "('PlayerBestScore','int',42),('ShowTutorial','int',0),('tut_next','int',0),"
                     "('PlayerGames','int',9),"
                     "('ASKED_FOR_AD_CONSENT','int',1),('AD_CONSENT_OBTAINED','int',1);"
                     "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other','int',1);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(other);

    game::HarnessOptions options;
    options.dataDir = dir.Path();
    game::Harness harness(options);
    ASSERT_TRUE(harness.ok());
    harness.RunSeconds(4.0f);
    // The real progress, not a new installation's.
    EXPECT_EQ(game::SharedData::Diamonds(), 500);
    EXPECT_EQ(game::SharedData::BestScore(), 42);
    EXPECT_EQ(game::GameManager::State(), game::GameState::Menu);
    EXPECT_NE(game::Harness::FindActive("PlayButton"), nullptr);  // no consent, no tutorial
    EXPECT_FALSE(engine::PlayerPrefs::IsSaving());
    EXPECT_NE(game::Harness::FindActive("SaveStatusNotice"), nullptr);
    harness.Screenshot(dir.File("not-saved.png"));

    engine::PlayerPrefs::SetInt("PlayerDiamonds", 510);  // as a purchase would
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    harness.RunSeconds(2.0f);
    EXPECT_TRUE(engine::PlayerPrefs::IsSaving());
    EXPECT_EQ(game::Harness::FindActive("SaveStatusNotice"), nullptr);
    EXPECT_EQ(SavedInt(other, "PlayerDiamonds"), 510);
    EXPECT_EQ(SavedInt(other, "other"), 1);  // the other process's write stays
    sqlite3_close(other);
}

// Another process holds the save so that not even reading it is possible:
// the game starts on a new installation's defaults (the consent question,
// 75 diamonds). Once the lock goes, the menu is rebuilt from the save the
// player has, and what the defaults showed is never written over it.
TEST(SaveUnderLock, AReadLockedSaveIsShownOnceItCanBeRead)
{
    testsupport::TempDir dir;
    const std::string path = dir.File(engine::PlayerPrefs::kFileName);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK "
                     "(type IN ('int','float','string')), value);"
                     "INSERT INTO prefs VALUES('PlayerDiamonds','int',4321),"
                     "('PlayerBestScore','int',42),('ShowTutorial','int',0),('tut_next','int',0),"
                     "('PlayerGames','int',9),"
                     "('ASKED_FOR_AD_CONSENT','int',1),('AD_CONSENT_OBTAINED','int',1);"
                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(other);

    game::HarnessOptions options;
    options.dataDir = dir.Path();
    game::Harness harness(options);
    ASSERT_TRUE(harness.ok());
    harness.RunSeconds(3.0f);
    ASSERT_EQ(game::SharedData::Diamonds(), 75);  // nothing could be read
    EXPECT_NE(game::Harness::FindActive("ConsentAgreeButton"), nullptr);

    sqlite3_close(other);  // the lock goes with the other process's connection
    harness.RunSeconds(3.0f);
    EXPECT_EQ(game::GameManager::State(), game::GameState::Menu);
    EXPECT_NE(game::Harness::FindActive("PlayButton"), nullptr);
    EXPECT_EQ(game::Harness::FindActive("ConsentAgreeButton"), nullptr);
    const auto dump = harness.Dump();
    EXPECT_EQ(dump["diamonds"], 4321) << dump.dump();
    EXPECT_EQ(dump["savedDiamonds"], 4321);
    EXPECT_EQ(dump["bestScore"], 42);
    EXPECT_EQ(dump["tutorial"]["mode"], false);
    EXPECT_TRUE(engine::PlayerPrefs::IsSaving());
    harness.Screenshot(dir.File("read-late.png"));

    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const struct
    {
        const char* key;
        int saved;
    } kept[] = {{"PlayerDiamonds", 4321},
                {"PlayerBestScore", 42},
                {"ShowTutorial", 0},
                {"PlayerGames", 9},
                {"ASKED_FOR_AD_CONSENT", 1}};
    for (const auto& k : kept) EXPECT_EQ(SavedInt(other, k.key), k.saved) << k.key;
    sqlite3_close(other);
}

}  // namespace
