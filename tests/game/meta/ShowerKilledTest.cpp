// The reward across runs of the game's own process. A process killed in the
// middle of a shower: the reward's time is saved, the slots paid before the
// kill are in the balance, the unpaid ones are lost, and the next start opens
// the menu as usual. A start with the clock set back shows the notice.
//
// The game runs as its own process with a play script that takes the reward,
// lets part of the shower land, dumps the state and then opens a named pipe
// nobody reads: the process stops there, between two frames, and is killed.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "RewardScene.h"

extern char** environ;

namespace
{
using namespace reward_test;

nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// Runs the game on `script`; kills it once `ready` exists (or it has ended).
// True when it was killed.
bool RunAndKill(const std::filesystem::path& dir, const std::filesystem::path& script,
                const std::filesystem::path& ready)
{
    const std::string data = dir.string(), path = script.string();
    const char* argv[] = {TAILHOP_BINARY, "--headless", "--seed",     "21",   "--data-dir",
                          data.c_str(),   "--script",   path.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, TAILHOP_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    for (int i = 0; i < 3000; ++i)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;  // ended by itself
        if (std::filesystem::exists(ready))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The dump is complete before the pipe is opened; give it the moment to block.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(RewardScene, AKilledShowerKeepsTheSavedTimeAndThePaidSlotsAndOpensNormally)
{
    // A player whose reward is due, saved as a first run of the game would.
    Open({Iso(platform::DeviceClock::UtcNow() - kInterval - TicksPerSecond), 75}, false);
    harness_.reset();
    const std::filesystem::path mid = dir_ / "mid.json", pipe = dir_ / "hold";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    {
        std::ofstream script(dir_ / "play.txt");
        script << "wait 0.5\ntap RewardButton\nwait 1.5\ndump " << mid.string() << "\ndump "
               << pipe.string() << "\n";
    }
    ASSERT_TRUE(RunAndKill(dir_, dir_ / "play.txt", mid)) << "the game was not killed mid-shower";
    const nlohmann::json before = ReadJson(mid);
    ASSERT_TRUE(before.is_object());
    const nlohmann::json reward = before["reward"];
    ASSERT_TRUE(reward["showerRunning"]);
    const int flying = reward["activeDiamonds"];
    ASSERT_GT(flying, 1) << "the shower had ended before the kill";
    ASSERT_LT(flying, 30) << "nothing had landed before the kill";

    // A headless game's clock runs with its frames, ahead of the wall clock
    // the next start reads: let the wall clock pass the saved reward time, or
    // the restart would rightly see a clock set back.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // Started again on the same data.
    Restart(false);
    const nlohmann::json after = harness_->Dump();
    EXPECT_EQ(after["reward"]["lastRewardTime"], reward["lastRewardTime"]);
    // What had landed was credited; the unpaid slots are gone, nothing else.
    EXPECT_EQ(after["savedDiamonds"], before["savedDiamonds"]);
    const int credited = static_cast<int>(before["savedDiamonds"]) - 75;
    // The landings so far paid the slots above (flying - 1) / 2; each slot
    // holds 2 or 3 of the 30 to 50 diamonds.
    const int paidSlots = 15 - flying / 2;
    EXPECT_GE(credited, 2 * paidSlots);
    EXPECT_LE(credited, 4 * paidSlots);
    // Opens as usual: the menu, counting down from the saved time, no shower.
    EXPECT_EQ(after["state"], "Menu");
    EXPECT_EQ(after["activePanel"], "Main_menu_panel");
    EXPECT_FALSE(after["reward"]["showerRunning"]);
    EXPECT_FALSE(after["reward"]["due"]);
    EXPECT_EQ(after["reward"]["activeDiamonds"], 0);
    EXPECT_EQ(after["reward"]["text"].get<std::string>().rfind("7:59:", 0), 0u)
        << after["reward"]["text"];
    EXPECT_FALSE(Active("RewardBlackOut"));
    EXPECT_FALSE(Active("RewardDiamond"));
}

TEST_F(RewardScene, AStartWithTheClockSetBackShowsTheNotice)
{
    Open({Iso(platform::DeviceClock::UtcNow())}, false);
    harness_.reset();
    const std::filesystem::path dump = dir_ / "state.json";
    const std::string command = std::string(TAILHOP_BINARY) +
                                " --headless --frames 10 --clock-offset -7200 --data-dir " +
                                dir_.string() + " --dump-state " + dump.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const nlohmann::json reward = ReadJson(dump)["reward"];
    EXPECT_TRUE(reward["noticeShown"]);
    EXPECT_EQ(reward["text"].get<std::string>().rfind("09:59:", 0), 0u) << reward["text"];
    EXPECT_FALSE(reward["due"]);
}

}  // namespace
