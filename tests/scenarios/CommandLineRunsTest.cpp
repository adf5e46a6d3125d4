// The executable's headless runs: the bot's summary line, and play scripts
// with their exit codes and dump.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "support/TempDir.h"

namespace
{

// Runs the game binary headless through a shell and judges it by its exit code, its last line of
// standard output and the files it writes. SetUp makes a directory for each test, which serves as
// data directory or as parent of several, and also holds the scripts and dumps; TearDown removes
// it. Write puts a script there and returns its path, ready to be joined into the arguments for
// Run.
class CommandLineRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::UniqueDir("cli");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        // With an error_code the removal reports failure without throwing, so a leftover file
        // cannot fail a test during clean-up.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The exit code; the last line of standard output goes to `lastLine`.
    int Run(const std::string& args, std::string* lastLine = nullptr) const
    {
        // Stderr is dropped here, so log messages cannot be mistaken for the summary line.
        const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " 2>/dev/null";
        std::FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe)
            return -1;
        std::string line;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
        {
            // Each read replaces the one before, which leaves the last line at the end. Output
            // longer than 4095 characters on one line would arrive in pieces, and just the final
            // piece would remain.
            line = buffer;
            if (lastLine)
                *lastLine = line;
        }
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::string dir;
};

TEST_F(CommandLineRuns, AutoplayPrintsOneSummaryLineTheSameForTheSameSeed)
{
    const std::string args =
        "--headless --autoplay --runs 2 --landings-per-run 3 --seed 4 --data-dir ";
    std::string first;
    std::string second;
    // The two sessions use separate data directories, so the second cannot pick up anything the
    // first one saved. With a shared one, the equality below could break on saved values such as
    // the best score.
    ASSERT_EQ(Run(args + dir + "/a", &first), 0);
    ASSERT_EQ(Run(args + dir + "/b", &second), 0);
    EXPECT_EQ(first, second);
    const nlohmann::json s = nlohmann::json::parse(first);
    std::set<std::string> keys;
    for (const auto& item : s.items()) keys.insert(item.key());
    EXPECT_EQ(keys, (std::set<std::string>{"runs", "landings", "perfects", "misses", "collapses",
                                           "best", "diamonds", "frames"}));
    EXPECT_EQ(s["runs"], 2);
    // Two runs of at most three landings give 2 * 3 = 6 as the ceiling; a run that ends in a miss
    // may have fewer.
    EXPECT_LE(s["landings"].get<int>(), 6);
    EXPECT_LE(s["perfects"].get<int>(), s["landings"].get<int>());
    EXPECT_EQ(s["collapses"].get<int>() + s["misses"].get<int>(), 2) << first;
    EXPECT_GT(s["frames"].get<int>(), 0);
}

// --frames bounds an autoplay session that would otherwise play for hours;
// the summary still comes, and counts exactly the frames played.
TEST_F(CommandLineRuns, FramesStopsAutoplayWithItsSummary)
{
    std::string last;
    ASSERT_EQ(Run("--headless --autoplay --runs 100000 --landings-per-run 5 --seed 2 --frames 900 "
                  "--data-dir " +
                      dir,
                  &last),
              0);
    const nlohmann::json s = nlohmann::json::parse(last);
    EXPECT_EQ(s["frames"], 900) << last;
    EXPECT_GE(s["runs"].get<int>(), 1) << last;
    // Staying below the 100000 runs asked for shows that the frame limit ended the session, not
    // the run count.
    EXPECT_LT(s["runs"].get<int>(), 100000) << last;
}

TEST_F(CommandLineRuns, ScriptsExitWithThreeOnABadLineAndDumpTheState)
{
    // The unknown word stands between two valid lines, so a good first line does not hide the
    // error in the second.
    EXPECT_EQ(Run("--headless --data-dir " + dir + " --script " +
                  Write("bad.txt", "frames 2\nbogus\nframes 2\n")),
              3);
    EXPECT_EQ(Run("--headless --data-dir " + dir + " --script " + dir + "/missing.txt"), 3);
    const std::string dump = dir + "/state.json";
    // The dump path is absolute or relative exactly as UniqueDir gave it, and it is written into
    // the script itself, not passed as a flag.
    ASSERT_EQ(Run("--headless --data-dir " + dir + " --script " +
                  Write("ok.txt", "# start-up\nframes 2\ndump " + dump + "\n")),
              0);
    std::ifstream in(dump);
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["state"], "Menu");
    for (const char* key : {"timeScale", "score", "jumpNumber", "diamonds", "savedDiamonds",
                            "bestScore", "playedGames", "usedContinue", "isInTutorial", "cat",
                            "slingshot", "camera", "poles", "items", "itemsManager", "spawner"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["savedDiamonds"], 75) << "a new installation";
}

}  // namespace
