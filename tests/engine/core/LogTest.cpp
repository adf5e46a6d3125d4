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

// Text from outside reaches the log (a saved value, a script line): what a
// terminal would obey is written escaped, in the file, on stderr and in the
// history alike, and a huge line is cut, saying by how much.
TEST_F(LogTest, ControlCharactersAreEscapedAndHugeLinesCut)
{
    struct Case
    {
        std::string line;
        std::string logged;
    };
    const std::string huge(1 << 20, 'v');
    const Case cases[] = {
        {"tap \x1b]0;owned\x07\x1b[2J", "tap \\x1b]0;owned\\x07\\x1b[2J"},
        {"two\nlines\r\tand DEL\x7f", "two\\x0alines\\x0d\\x09and DEL\\x7f"},
        {"C1 CSI \xc2\x9b"
         "2J, but \xc3\xa9t\xc3\xa9 stays",
         "C1 CSI \\x9b2J, but \xc3\xa9t\xc3\xa9 stays"},
        {"value " + huge, "value " + huge.substr(0, Log::kMaxLineBytes - 6) + " ... (" +
                              std::to_string(huge.size() - (Log::kMaxLineBytes - 6)) +
                              " more bytes)"},
        // An escape is never cut in half at the limit.
        {std::string(Log::kMaxLineBytes - 2, 'a') + "\x1b" + "b",
         std::string(Log::kMaxLineBytes - 2, 'a') + " ... (2 more bytes)"},
    };
    for (const Case& c : cases)
    {
        testsupport::TempDir dir;
        ASSERT_TRUE(Log::OpenFile(dir.File("tailhop.log")));
        Log::ClearHistory();
        Log::Warning(c.line);
        Log::CloseFile();
        ASSERT_EQ(Log::History().size(), 1u);
        EXPECT_EQ(Log::History()[0], c.logged) << c.line.substr(0, 60);
        EXPECT_EQ(testsupport::ReadBytes(dir.File("tailhop.log")), "[warning] " + c.logged + "\n");
    }
}

// Lines of a megabyte each (a huge saved value warned about on every
// start) never take either file past the cap.
TEST_F(LogTest, HugeLinesKeepBothFilesUnderTheCap)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("tailhop.log");
    const std::string huge(1 << 20, 'x');
    for (int run = 0; run < 400; ++run)
    {
        ASSERT_TRUE(Log::OpenFile(path));
        Log::Warning("ActiveCharacter " + huge);
        Log::CloseFile();
        ASSERT_LE(std::filesystem::file_size(path), std::uintmax_t(Log::kMaxFileBytes));
    }
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LE(std::filesystem::file_size(path + ".1"), std::uintmax_t(Log::kMaxFileBytes));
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
