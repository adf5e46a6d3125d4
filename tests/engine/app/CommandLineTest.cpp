/*
 * Checks the flag parser against good and bad command lines, then starts the built executable and
 * judges it by its exit code and the files it leaves. The parser tests each take a new parser over
 * one shared flag list, so no parse affects another. The executable runs through the shell, with
 * temporary data folders where it needs one. Its exit codes tell the failures apart: 2 for bad
 * flags, 1 for a data folder it cannot use, 0 for success.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/CommandLine.h"
#include "support/TempDir.h"

namespace
{
using engine::CommandLine;
using engine::FlagKind;

// The two numbers that end a row are the accepted range: frames from 0 to 1000, skill from 0 to 1.
CommandLine Flags()
{
    return CommandLine({{"headless", FlagKind::Switch, "", "h"},
                        {"frames", FlagKind::Int, "N", "f", 0, 1000},
                        {"skill", FlagKind::Float, "S", "s", 0, 1},
                        {"data-dir", FlagKind::String, "DIR", "d"}});
}

struct ParseCase
{
    std::vector<const char*> args;
    bool ok;
    // Empty in the rows that parse, where it is not read.
    const char* errorNames;  // the flag the error line must name
};

class CommandLineTable : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CommandLineTable, ParsesOrNamesTheBadFlag)
{
    const ParseCase& c = GetParam();
    // The first entry stands for the program name, as in main, and is not parsed as a flag.
    std::vector<const char*> argv{"tailhop"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandLine flags = Flags();
    EXPECT_EQ(flags.Parse(static_cast<int>(argv.size()), argv.data()), c.ok);
    if (!c.ok)
    {
        EXPECT_NE(flags.error().find(c.errorNames), std::string::npos) << flags.error();
    }
}

// Covers both spellings of a value, "--frames 5" and "--frames=5". "nan" has a row of its own
// because comparisons with NaN are false, so a plain below-or-above test would let it through.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTable,
                         ::testing::Values(ParseCase{{"--headless", "--frames", "120"}, true, ""},
                                           ParseCase{{"--frames=5", "--skill", "0.5"}, true, ""},
                                           ParseCase{{"--bogus"}, false, "--bogus"},
                                           ParseCase{{"--frames", "ten"}, false, "--frames"},
                                           ParseCase{{"--frames", "-1"}, false, "--frames"},
                                           ParseCase{{"--frames", "5000"}, false, "--frames"},
                                           ParseCase{{"--skill", "1.5"}, false, "--skill"},
                                           ParseCase{{"--skill", "nan"}, false, "--skill"},
                                           ParseCase{{"--frames"}, false, "--frames"},
                                           ParseCase{{"--headless=1"}, false, "--headless"},
                                           ParseCase{{"stray"}, false, "stray"}));

TEST(CommandLine, ReadsValuesBack)
{
    const char* argv[] = {"tailhop", "--frames", "7", "--data-dir", "saves/run-1", "--skill=0.25"};
    CommandLine flags = Flags();
    ASSERT_TRUE(flags.Parse(6, argv));
    EXPECT_EQ(flags.GetInt("frames"), 7);
    EXPECT_EQ(flags.GetString("data-dir"), "saves/run-1");
    EXPECT_DOUBLE_EQ(flags.GetFloat("skill"), 0.25);
    EXPECT_FALSE(flags.Has("headless"));
    // A name the parser does not know gives back the caller's default.
    EXPECT_EQ(flags.GetInt("missing", 3), 3);
}

// The executable itself: exit codes and the log file.
int RunTailhop(const std::string& args)
{
    const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // A process that did not exit by itself, for instance one killed by a signal, gives -1, which
    // equals none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, HeadlessRunExitsCleanlyAndLeavesItsLog)
{
    testsupport::TempDir temp;
    const std::string& dir = temp.Path();
    ASSERT_EQ(RunTailhop("--headless --frames 120 --data-dir " + dir), 0);
    std::ifstream log(dir + "/tailhop.log");
    ASSERT_TRUE(log.good());
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("stopped after 120 frames"), std::string::npos) << all;
    struct stat st
    {
    };
    // Even a headless run creates the save file in its data folder.
    ASSERT_EQ(stat((dir + "/prefs.sqlite").c_str(), &st), 0);
}

TEST(Executable, BadFlagsExitWithTwoAndAnUnusableDataDirWithOne)
{
    EXPECT_EQ(RunTailhop("--no-such-flag"), 2);
    EXPECT_EQ(RunTailhop("--headless --frames many"), 2);
    testsupport::TempDir temp;
    const std::string& dir = temp.Path();
    // A plain file in the place of a parent folder: "file/sub" cannot be created under it,
    // whatever rights the user has.
    std::ofstream(dir + "/file") << "x";
    // Each way of starting must report the bad folder with the same exit code.
    for (const char* start :
         {"--headless --frames 1", "--headless --autoplay", "--headless --dump-state /dev/null"})
        EXPECT_EQ(RunTailhop(std::string(start) + " --data-dir " + dir + "/file/sub"), 1) << start;
    EXPECT_EQ(RunTailhop("--help"), 0);
}
}  // namespace
