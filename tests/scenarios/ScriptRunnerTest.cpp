// Play scripts on the real game scene: comments and blank lines, and every
// kind of bad line stopping the script with code 3 and an error naming it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"
#include "game/scene/ScriptRunner.h"
#include "platform/clock/DeviceClock.h"
#include "support/TempDir.h"

namespace
{

// One row of the table below. The two texts are matched differently: errorStart has to stand at
// the very beginning of the runner's error, while reason may be anywhere in it.
struct ScriptCase
{
    const char* text;
    int code;
    const char* errorStart;  // "script:LINE: the line"
    const char* reason;
};

// Gives each test its own data directory and a running game with a fixed seed. A fatal assertion
// in SetUp keeps the test body from running, so the tests can use harness without checking it.
class Scripts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataDir = testsupport::UniqueDir("script");
        ASSERT_FALSE(dataDir.empty());
        game::HarnessOptions options;
        options.dataDir = dataDir;
        options.seed = 5;
        harness = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness->ok());
        harness->Step(5);
    }
    void TearDown() override
    {
        // The game goes first, so that nothing is still using the directory when it is deleted.
        harness.reset();
        // With an error_code, remove_all reports a failed deletion through it instead of throwing
        // out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::string dataDir;
    std::unique_ptr<game::Harness> harness;
};

TEST_F(Scripts, BadLinesStopWithCodeThreeNamingTheLine)
{
    const ScriptCase cases[] = {
        {"# a comment\n\n   \nframes 2 # and one after a command\n", 0, "", ""},
        {"until Menu 1\n", 0, "", ""},
        {"frames 1\nfly away\nframes 1\n", 3, "script:2: fly away", "unknown command fly"},
        {"tap NoSuchButton\n", 3, "script:1: tap NoSuchButton", "NoSuchButton"},
        {"until Running 0.5\n", 3, "script:1: until Running 0.5", "not reached within"},
        {"until Nowhere\n", 3, "script:1: until Nowhere", "no game state named Nowhere"},
        {"frames many\n", 3, "script:1: frames many", "not a frame count"},
        {"down 10\n", 3, "script:1: down 10", "wrong number of arguments"},
        {"move 10 y\n", 3, "script:1: move 10 y", "not a number: y"},
        {"drag 1 2 3 4 0\n", 3, "script:1: drag 1 2 3 4 0", "at least 1"},
        {"wait -1\n", 3, "script:1: wait -1", "negative time"},
        {"focus sideways\n", 3, "script:1: focus sideways", "on or off"},
        {"key enter\n", 3, "script:1: key enter", "only key is escape"},
        {"up now\n", 3, "script:1: up now", "wrong number of arguments"},
        {"clock soon\n", 3, "script:1: clock soon", "not a number: soon"},
        {"clock\n", 3, "script:1: clock", "wrong number of arguments"},
        {"clock 1e300\n", 3, "script:1: clock 1e300", "more than 100000000000 s"},
        {"clock -2e11\n", 3, "script:1: clock -2e11", "more than 100000000000 s"},
        // An editor's byte-order mark before the first command.
        {"\xEF\xBB\xBF"
         "frames 1\n",
         0, "", ""},
        {"\xEF\xBB\xBF"
         "fly\n",
         3, "script:1: fly", "unknown command fly"},
    };
    for (const ScriptCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        game::ScriptRunner runner(*harness);
        EXPECT_EQ(runner.RunText(c.text), c.code) << runner.error();
        EXPECT_EQ(runner.error().rfind(c.errorStart, 0), 0u) << runner.error();
        EXPECT_NE(runner.error().find(c.reason), std::string::npos) << runner.error();
    }
    // The screen keeps its state through the failed lines: still the menu.
    EXPECT_EQ(game::GameManager::State(), game::GameState::Menu);
}

// A failing line is quoted short enough to read: a megabyte line (or one
// naming a megabyte object) gives an error of a few hundred bytes that
// still starts with the line.
TEST_F(Scripts, AHugeFailingLineIsQuotedShort)
{
    const std::string name(1 << 20, 'A');
    for (const std::string& text : {"tap " + name + "\n", "say" + name + "\n"})
    {
        game::ScriptRunner runner(*harness);
        EXPECT_EQ(runner.RunText(text), 3);
        EXPECT_LT(runner.error().size(), 600u);
        EXPECT_EQ(runner.error().rfind("script:1: " + text.substr(0, 40), 0), 0u);
        EXPECT_NE(runner.error().find("bytes)"), std::string::npos) << runner.error();
    }
}

TEST_F(Scripts, ClockMovesTheDeviceClockRelativeToWhereItIs)
{
    // Read before the script runs, so the difference taken below covers both clock steps and the
    // frames played.
    const platform::Ticks before = platform::DeviceClock::UtcNow();
    game::ScriptRunner runner(*harness);
    ASSERT_EQ(runner.RunText("clock 86400.5\nclock -3600\nwait 1\n"), 0) << runner.error();
    // The steps add up instead of replacing each other: 86400.5 - 3600 = 82800.5. The offset holds
    // the steps alone, without the time played.
    EXPECT_DOUBLE_EQ(platform::DeviceClock::OffsetSeconds(), 82800.5);
    // Headless, the clock also runs with the frames: the step of `clock`
    // and the second of `wait`, nothing of the time the frames took to compute.
    const double moved =
        static_cast<double>(platform::DeviceClock::UtcNow() - before) / platform::TicksPerSecond;
    // The expected sum is 82801.55 seconds. The tolerance of 0.02 is a little more than one frame
    // at 60 a second (about 0.0167), so being two frames out fails.
    EXPECT_NEAR(moved, 82800.5 + 1.0 + 3.0 / 60.0, 0.02);
}

TEST_F(Scripts, AFileIsNamedInItsErrorsAndAMissingOneFails)
{
    const std::string path = dataDir + "/play.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("frames 1\nframes 1\nsay hello\n", f);
        // Closing flushes the buffered text, so the runner finds all three lines in the file.
        std::fclose(f);
    }
    game::ScriptRunner runner(*harness);
    EXPECT_EQ(runner.RunFile(path), 3);
    EXPECT_EQ(runner.error().rfind(path + ":3: say hello", 0), 0u) << runner.error();
    // The same runner is used again: its error must now name none.txt, not still the failure in
    // play.txt. A file that can't be read gives the same code as a bad line.
    EXPECT_EQ(runner.RunFile(dataDir + "/none.txt"), 3);
    EXPECT_NE(runner.error().find("none.txt"), std::string::npos) << runner.error();
}

}  // namespace
