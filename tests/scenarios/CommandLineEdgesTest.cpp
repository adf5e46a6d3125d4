// The command line at its edges: each mistake gets one clear line on stderr
// and the exit code the README gives (2 bad flag, 1 unusable output or data
// directory, 3 a script that cannot run).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <vector>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace
{

// Starts the game binary as a child process once per table row, each row holding one bad command
// line, and checks the exit code, the message and the number of lines on stderr. Expand first puts
// a fresh directory's path in place of DIR, then RunForStderr runs the result and hands back an
// Outcome to hold against the row. No state passes between rows, because each one gets its own
// temporary directory.
struct Outcome
{
    int code = -1;
    std::string err;
};

Outcome RunForStderr(const std::string& args)
{
    Outcome out;
    // The order of the redirections matters: stderr is pointed at the pipe first and stdout is
    // dropped afterwards. Swapped, both would end in /dev/null and err would stay empty.
    const std::string cmd = std::string(TAILHOP_BINARY) + " " + args + " 2>&1 >/dev/null";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.err += buffer;
    const int status = pclose(pipe);
    // A child that did not exit normally gives -1, a code no row expects, so its case fails.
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
    const char* absent = nullptr;  // a path the run must not have made
};

std::string Expand(std::string text, const std::string& dir)
{
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at))
    {
        text.replace(at, 3, dir);
        // Steps over the path just inserted. A directory whose own path contains DIR would
        // otherwise be found and expanded again without end.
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
        // Outputs that take nothing: every write is checked, to the close.
        {"audio onto a full device", nullptr,
         "--headless --data-dir DIR/d --frames 2 --audio-out /dev/full", 1,
         "cannot write the audio capture /dev/full: No space left on device"},
        {"audio onto a full device, scripted", "frames 1\n",
         "--headless --data-dir DIR/d --script DIR/play.txt --audio-out /dev/full", 1,
         "cannot write the audio capture /dev/full: No space left on device"},
        {"a screenshot onto a full device", nullptr,
         "--headless --data-dir DIR/d --frames 2 --screenshot /dev/full", 1,
         "cannot write /dev/full: No space left on device"},
        {"a dump onto a full device", nullptr,
         "--headless --data-dir DIR/d --frames 2 --dump-state /dev/full", 1,
         "cannot write the state dump /dev/full: No space left on device"},
        {"sounds onto a full device", nullptr, "--export-sounds /dev/full", 1,
         "cannot write the sounds into /dev/full"},
        // A missing parent folder is refused, as --dump-state refuses it.
        {"sounds into a missing folder", nullptr, "--export-sounds DIR/none/sounds", 1,
         "cannot write the sounds into DIR/none/sounds: No such file", "DIR/none"},
        {"a contact sheet into a missing folder", nullptr, "--contact-sheet DIR/none/sheet.png", 1,
         "cannot write the contact sheet DIR/none/sheet.png: No such file", "DIR/none"},
        {"a clock move past any date", "clock 1e300\n",
         "--headless --data-dir DIR/d --script DIR/play.txt", 3,
         "play.txt:1: clock 1e300: more than"},
        {"a flag where the script's name should be", nullptr,
         "--headless --script --data-dir DIR/d", 2,
         "--script needs a value, not the flag --data-dir", "DIR/d"},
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
        if (c.absent)
        {
            EXPECT_FALSE(std::filesystem::exists(Expand(c.absent, dir.Path())));
        }
    }
}

}  // namespace

namespace
{

// Runs the game with its files capped at `limitBytes` (RLIMIT_FSIZE, its
// signal ignored): every write past the cap fails as on a full disk.
Outcome RunOnAFullDisk(const std::vector<std::string>& args, rlim_t limitBytes)
{
    Outcome out;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return out;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<char*> argv{const_cast<char*>(TAILHOP_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TAILHOP_BINARY, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[1024];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        out.err.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Ten seconds of sound (1.9 MB) onto room for 256 KB: exit 1 with one line,
// and the file left is a WAV whose header claims only what it holds. A
// screenshot that does not fit leaves no file cut short.
TEST(CommandLineEdges, AFullDiskFailsTheRunWithOneLine)
{
    testsupport::TempDir dir;
    constexpr rlim_t kRoom = 256 * 1024;
    const std::string wav = dir.File("a.wav");
    Outcome out = RunOnAFullDisk(
        {"--headless", "--data-dir", dir.File("d"), "--frames", "600", "--audio-out", wav}, kRoom);
    EXPECT_EQ(out.code, 1) << out.err;
    EXPECT_NE(out.err.find("cannot write the audio capture " + wav), std::string::npos) << out.err;
    EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
    const std::string bytes = testsupport::ReadBytes(wav);
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_LE(bytes.size(), kRoom);
    EXPECT_EQ(Le32(bytes, 40), bytes.size() - 44);  // the data chunk's size
    EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);    // the RIFF size

    const std::string png = dir.File("shot.png");
    out = RunOnAFullDisk(
        {"--headless", "--data-dir", dir.File("d2"), "--frames", "60", "--screenshot", png},
        100 * 1024);  // the menu's picture takes about 120 KB
    EXPECT_EQ(out.code, 1) << out.err;
    EXPECT_NE(out.err.find("cannot write " + png), std::string::npos) << out.err;
    EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << out.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
