// The X server every real-window test runs in (tests/support/x-server.sh):
// a server of its own per run, up before the command starts, that stays as
// it is between clients. Skipped where Xvfb, xauth or xdpyinfo is missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace
{

const std::string kServer = std::string(TAILHOP_SOURCE_DIR) + "/tests/support/x-server.sh";

struct ScriptRun
{
    int code = -1;
    std::string output;
};

// `script` run by sh inside a fresh server, its output and the server's
// messages read back. Code 77: a tool is missing.
ScriptRun InServer(const testsupport::TempDir& dir, const std::string& script)
{
    testsupport::WriteBytes(dir.File("inside.sh"), script);
    const std::string cmd = kServer + " 720x1280 sh '" + dir.File("inside.sh") + "' > '" +
                            dir.File("output.txt") + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ScriptRun run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = testsupport::ReadBytes(dir.File("output.txt"));
    return run;
}

}  // namespace

// What one client leaves on the root window is still there for the next: the
// server does not reset when its last client goes. A reset drops any client
// connecting meanwhile, which is how a window manager started beside a
// polling xprop failed to open its display. Only this run's cookie opens it.
TEST(WindowXServer, StaysAsItIsBetweenClientsAndOpensOnlyToItsCookie)
{
    testsupport::TempDir dir;
    const ScriptRun run = InServer(dir, R"sh(
        xprop -root -f _TAILHOP_MARK 8s -set _TAILHOP_MARK kept || exit 3
        echo "mark: $(xprop -root _TAILHOP_MARK)"
        XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && echo "opened without the cookie"
        exit 0
    )sh");
    if (run.code == 77)
        GTEST_SKIP() << run.output;
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("mark: _TAILHOP_MARK(STRING) = \"kept\""), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("opened without the cookie"), std::string::npos) << run.output;
}

// Runs started together each get a display no other holds: every run marks
// its root window, waits until all have, and must read back its own mark.
TEST(WindowXServer, RunsStartedTogetherEachHaveADisplayOfTheirOwn)
{
    constexpr int kRuns = 6;
    testsupport::TempDir dir;
    std::ostringstream script;
    script << "for run in $(seq " << kRuns << "); do\n"
           << "  " << kServer << " 720x1280 sh -c '\n"
           << "    xprop -root -f _TAILHOP_RUN 8s -set _TAILHOP_RUN \"run $1\" || exit 3\n"
           << "    touch \"$2/marked-$1\"\n"
           << "    give_up=$(($(date +%s) + 90))\n"
           << "    until [ $(ls \"$2\" | grep -c ^marked-) -ge " << kRuns << " ]; do\n"
           << "      [ $(date +%s) -lt $give_up ] || exit 4\n"
           << "      sleep 0.02\n"
           << "    done\n"
           << "    echo \"$DISPLAY $(xprop -root _TAILHOP_RUN)\" > \"$2/read-$1\"\n"
           << "  ' sh \"$run\" '" << dir.Path() << "' > '" << dir.Path() << "/log-$run' 2>&1 &\n"
           << "  runs=\"$runs $!\"\n"
           << "done\n"
           << "failed=0\n"
           << "for job in $runs; do wait \"$job\" || failed=$?; done\n"
           << "exit $failed\n";
    testsupport::WriteBytes(dir.File("together.sh"), script.str());
    const int status = std::system(("sh '" + dir.File("together.sh") + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << testsupport::ReadBytes(dir.File("log-1"));
    ASSERT_EQ(WEXITSTATUS(status), 0) << testsupport::ReadBytes(dir.File("log-1"));

    std::set<std::string> displays;
    for (int run = 1; run <= kRuns; ++run)
    {
        std::istringstream read(testsupport::ReadBytes(dir.File("read-" + std::to_string(run))));
        std::string display;
        std::string mark;
        read >> display;
        std::getline(read, mark);
        displays.insert(display);
        EXPECT_EQ(mark, " _TAILHOP_RUN(STRING) = \"run " + std::to_string(run) + "\"")
            << "run " << run << " on " << display;
    }
    EXPECT_EQ(displays.size(), static_cast<std::size_t>(kRuns));
}
