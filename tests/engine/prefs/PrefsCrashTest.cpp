// A child process writes a burst of prefs and reports each committed write on
// a pipe; the parent kills it with SIGKILL at a random moment. Every reported
// write must be in the file afterwards, and the file must open cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "PrefsFixture.h"

using engine::Log;
using engine::PlayerPrefs;

namespace
{

constexpr int kRounds = 30;
constexpr int kMaxWritesBeforeKill = 400;

std::string Key(int round, int i)
{
    return "r" + std::to_string(round) + "_" + std::to_string(i);
}

[[noreturn]] void WriteForever(const std::string& dir, int round, int reportFd)
{
    Log::SetEcho(false);
    if (!PlayerPrefs::Open(dir))
        _exit(3);
    for (int i = 0;; ++i)
    {
        PlayerPrefs::SetInt(Key(round, i), i);
        PlayerPrefs::SetFloat("progress", static_cast<float>(i));
        PlayerPrefs::SetString("last", std::to_string(i));
        if (write(reportFd, &i, sizeof i) != sizeof i)
            _exit(4);
    }
}

// Reads reports until `count` arrived (or the pipe closed); returns the last.
int ReadReports(int fd, int count, int& received)
{
    int last = -1;
    int value = 0;
    while (received < count && read(fd, &value, sizeof value) == sizeof value)
    {
        last = value;
        ++received;
    }
    return last;
}

TEST_F(PlayerPrefsTest, WritesCommittedBeforeSigkillSurvive)
{
    PlayerPrefs::Close();
    std::mt19937 random(20261223);
    std::vector<std::pair<int, int>> committed;  // (round, index) of every report
    for (int round = 0; round < kRounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(fds[0]);
            WriteForever(dir.Path(), round, fds[1]);
        }
        close(fds[1]);

        // Some rounds kill during Open, most in the middle of the burst.
        const int killAfter = static_cast<int>(random() % kMaxWritesBeforeKill);
        int received = 0;
        int last = ReadReports(fds[0], killAfter, received);
        volatile unsigned sink = 0;
        for (unsigned spin = random() % 20000; spin > 0; --spin) sink = sink + spin;
        kill(child, SIGKILL);
        // Reports still in the pipe were committed too.
        const int tail = ReadReports(fds[0], INT32_MAX, received);
        last = tail >= 0 ? tail : last;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own, status " << status;
        for (int i = 0; i < received; ++i) committed.emplace_back(round, i);

        Log::ClearHistory();
        ASSERT_TRUE(PlayerPrefs::Open(dir.Path()));
        ASSERT_FALSE(Log::Contains("not a readable database"));
        for (const auto& [r, i] : committed)
            ASSERT_EQ(PlayerPrefs::GetInt(Key(r, i), -1), i) << Key(r, i);
        if (last >= 0)
        {
            // The write after the last report may have committed too, no more.
            const float progress = PlayerPrefs::GetFloat("progress", -1.0f);
            EXPECT_GE(progress, static_cast<float>(last));
            EXPECT_LE(progress, static_cast<float>(last + 1));
            const int lastText = std::stoi(PlayerPrefs::GetString("last", "-1"));
            EXPECT_GE(lastText, last);
            EXPECT_LE(lastText, last + 1);
        }
        PlayerPrefs::Close();
    }
    // Most rounds must have been killed mid-burst for the test to mean much.
    EXPECT_GT(committed.size(), static_cast<std::size_t>(kRounds * kMaxWritesBeforeKill / 4));
}

}  // namespace
