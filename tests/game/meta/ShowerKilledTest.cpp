// The reward across runs of the game's own process. A process killed in the
// middle of a shower: the reward's time is saved, the slots paid before the
// kill are in the balance, the unpaid ones are paid at the next start, and it
// opens the menu as usual. A start with the clock set back shows the notice.
//
// The game runs as its own process with a play script that takes the reward,
// lets part of the shower land, dumps the state and then opens a named pipe
// nobody reads: the process stops there, between two frames, and is killed.
#include <cstdlib>
#include <fstream>

#include "RewardScene.h"
#include "support/KilledGame.h"

namespace
{
using namespace reward_test;

nlohmann::json ReadJson(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(RewardScene, AKilledShowerKeepsTheSavedTimeAndThePaidSlotsAndOpensNormally)
{
    // A player whose reward is due, saved as a first run of the game would.
    Open({Iso(platform::DeviceClock::UtcNow() - kInterval - TicksPerSecond), 75}, false);
    harness_.reset();
    const testsupport::KilledGame killed =
        testsupport::RunScriptAndKill(dir_, {"--seed", "21", "--data-dir", dir_.string()},
                                      "wait 0.5\ntap RewardButton\nwait 1.5");
    ASSERT_TRUE(killed.killed) << "the game was not killed mid-shower";
    const nlohmann::json& before = killed.state;
    const nlohmann::json reward = before["reward"];
    ASSERT_TRUE(reward["showerRunning"]);
    const int flying = reward["activeDiamonds"];
    ASSERT_GT(flying, 1) << "the shower had ended before the kill";
    ASSERT_LT(flying, 30) << "nothing had landed before the kill";

    // Started again on the same data. A headless game's clock runs with its
    // frames, ahead of the wall clock: the restart's clock is moved a few
    // seconds on, past the saved reward time, or it would rightly see a clock
    // set back.
    Restart(false, 5.0);
    const nlohmann::json after = harness_->Dump();
    EXPECT_EQ(after["reward"]["lastRewardTime"], reward["lastRewardTime"]);
    // What had landed was credited before the kill: the landings so far paid
    // the slots above (flying - 1) / 2; each slot holds 2 or 3 of the 30 to
    // 50 diamonds.
    const int credited = static_cast<int>(before["savedDiamonds"]) - 75;
    const int paidSlots = 15 - flying / 2;
    EXPECT_GE(credited, 2 * paidSlots);
    EXPECT_LE(credited, 4 * paidSlots);
    // The unpaid slots are paid at the restart: the whole reward, once.
    const int rewardPaid = static_cast<int>(after["savedDiamonds"]) - 75;
    EXPECT_GT(rewardPaid, credited);
    EXPECT_GE(rewardPaid, 30);
    EXPECT_LE(rewardPaid, 50);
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
