// The command line at its edges: each mistake gets one clear line on stderr
// and the exit code the README gives (2 bad flag, 1 unusable output or data
// directory, 3 a script that cannot run).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace
{

struct Outcome
{
    int code = -1;
    std::string err;
};

Outcome RunForStderr(const std::string& args)
{
    Outcome out;
    const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.err += buffer;
    const int status = pclose(pipe);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

struct EdgeCase
{
    const char* what;
    const char* script;  // written to DIR/play.txt when not null
    const char* args;    // DIR stands for the test's directory
    int code;
    const char* says;
};

std::string Expand(std::string text, const std::string& dir)
{
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
    {
        text.replace(at, 3, dir);
        at += dir.size();
    }
    return text;
}

TEST(CommandLineEdges, EachMistakeGetsOneLineAndItsExitCode)
{
    const EdgeCase cases[] = {
        {"draw calls asked of a headless run", nullptr,
         "--headless --data-dir DIR/d --frames 2 --dump-draws DIR/draws.txt", 2,
         "--dump-draws needs a window"},
        {"a directory as the script", nullptr, "--headless --data-dir DIR/d --script DIR", 3,
         "it is a directory"},
        {"a wait of nan", "wait nan\n", "--headless --data-dir DIR/d --script DIR/play.txt", 3,
         "play.txt:1: wait nan: not a finite number"},
        {"a wait of inf", "frames 1\nwait inf\n",
         "--headless --data-dir DIR/d --script DIR/play.txt", 3, "play.txt:2: wait inf"},
        {"an endless until", "until Menu inf\n",
         "--headless --data-dir DIR/d --script DIR/play.txt", 3, "until Menu inf"},
        {"a dump into a missing folder", nullptr,
         "--headless --data-dir DIR/d --frames 2 --dump-state DIR/none/state.json", 1,
         "cannot write the state dump DIR/none/state.json"},
        {"audio into a missing folder", nullptr,
         "--headless --data-dir DIR/d --frames 2 --audio-out DIR/none/a.wav", 1,
         "cannot write the audio capture DIR/none/a.wav"},
        {"audio into a missing folder, scripted", "frames 1\n",
         "--headless --data-dir DIR/d --script DIR/play.txt --audio-out DIR/none/a.wav", 1,
         "cannot write the audio capture"},
        {"a screenshot into a missing folder", nullptr,
         "--headless --data-dir DIR/d --frames 2 --screenshot DIR/none/a.png", 1,
         "cannot write DIR/none/a.png"},
        {"a dangling link as the data directory", nullptr,
         "--headless --data-dir DIR/dangling --frames 2", 1, "symbolic link"},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        ASSERT_EQ(symlink((dir.Path() + "/gone").c_str(), (dir.Path() + "/dangling").c_str()), 0);
        if (c.script)
            std::ofstream(dir.File("play.txt")) << c.script;
        const Outcome out = RunForStderr(Expand(c.args, dir.Path()));
        EXPECT_EQ(out.code, c.code) << out.err;
        EXPECT_NE(out.err.find(Expand(c.says, dir.Path())), std::string::npos) << out.err;
        // One line: the reason, said once.
        EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
    }
}

}  // namespace
