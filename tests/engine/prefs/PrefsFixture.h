#pragma once
// A prefs store opened on a fresh temp directory, with the log kept quiet.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "support/TempDir.h"

using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

class PlayerPrefsTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Log::ClearHistory();
        ASSERT_FALSE(dir.Path().empty());
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.Path()));
    }
    void TearDown() override
    {
        engine::PlayerPrefs::Close();
        engine::Log::SetEcho(true);
    }
    void Reopen()
    {
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir.Path()));
    }
    std::string DbPath() const { return dir.File(engine::PlayerPrefs::kFileName); }

    // Runs one SQL script on the prefs file through a separate connection.
    void ExecOnFile(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    TempDir dir;
};
