// Log: levels, and the lines the log file receives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace
{
using engine::Log;
using engine::LogLevel;

// Log's level, history and open file are static and outlive a test, so the fixture clears the
// history before each one and puts all three back to a known state afterwards.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearHistory();
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before its own CloseFile; closing here keeps later
        // tests from logging into this test's file.
        Log::CloseFile();
        Log::SetLevel(LogLevel::Info);
        Log::ClearHistory();
    }
};

TEST_F(LogTest, LinesBelowTheLevelAreDroppedEverywhere)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir.File("tailhop.log")));
    Log::Debug("d-line");  // below the default level
    Log::Info("i-line");
    Log::SetLevel(LogLevel::Warning);
    Log::Info("i-dropped");
    Log::Warning("w-line");
    Log::Error("e-line");
    Log::CloseFile();
    // History keeps the bare text, while the file adds a level prefix and a newline. Both lack
    // "d-line", dropped at Info, and "i-dropped", dropped at Warning.
    EXPECT_EQ(Log::History(), (std::vector<std::string>{"i-line", "w-line", "e-line"}));
    EXPECT_EQ(testsupport::ReadBytes(dir.File("tailhop.log")),
              "[info] i-line\n[warning] w-line\n[error] e-line\n");
}

TEST_F(LogTest, TheFileIsAppendedToAcrossSessions)
{
    testsupport::TempDir dir;
    for (const char* line : {"first run", "second run"})
    {
        ASSERT_TRUE(Log::OpenFile(dir.File("tailhop.log")));
        Log::Info(line);
        Log::CloseFile();
    }
    EXPECT_EQ(testsupport::ReadBytes(dir.File("tailhop.log")),
              "[info] first run\n[info] second run\n");
    // OpenFile returns false when the parent folder does not exist, and the history goes on
    // recording without a file.
    EXPECT_FALSE(Log::OpenFile(dir.File("missing/tailhop.log")));
    Log::Info("still recorded");
    EXPECT_TRUE(Log::Contains("still recorded"));
}

// Thousands of runs keep at most two files of the cap each: the full one
// is kept as tailhop.log.1, the older one goes. The file is the player's.
TEST_F(LogTest, TheFileRotatesAtItsCapKeepingOneOlderFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("tailhop.log");
    const std::string line(200, 'x');
    for (int run = 0; run < 12; ++run)
    {
        ASSERT_TRUE(Log::OpenFile(path));
        // One line is 214 bytes for runs 0 to 9: 7 for "[info] ", 6 for "run 0 ", 200 for the x's
        // and the newline. Twelve runs write about 2.57 million bytes, which has to exceed the cap
        // for a ".1" file to appear.
        for (int i = 0; i < 1000; ++i) Log::Info("run " + std::to_string(run) + " " + line);
        Log::CloseFile();
        ASSERT_LE(std::filesystem::file_size(path), std::uintmax_t(Log::kMaxFileBytes));
    }
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    // The slack of 256 bytes is more than one line of this test, so the older file may overrun the
    // cap by a line.
    EXPECT_LE(std::filesystem::file_size(path + ".1"), std::uintmax_t(Log::kMaxFileBytes) + 256);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    // The newest lines are in the current file.
    EXPECT_NE(testsupport::ReadBytes(path).find("run 11 "), std::string::npos);
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogTest, AnExistingWideOpenFileIsMadePrivate)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("tailhop.log");
    testsupport::WriteBytes(path, "[info] old\n");
    // Set explicitly, because the mode of a newly created file also depends on the umask.
    chmod(path.c_str(), 0666);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::CloseFile();
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
