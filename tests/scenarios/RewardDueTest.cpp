// A player past the tutorial whose daily reward is due at the menu.
//
// The reward's time is saved the moment it is taken, its diamonds as the
// shower lands. Whatever ends the shower early (the game quitting as a
// script ends or a window closes, the scene reloaded under it, the process
// killed) the diamonds not yet credited stay owed and the next start pays
// them, once.
//
// A "Ready" shown before the device clock was set back must not stay a
// button that pays nothing: the tap reads the clock again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Scenes.h"
#include "game/core/SharedData.h"
#include "game/meta/RewardDiamondsController.h"
#include "game/scene/StateDump.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"
#include "support/KilledGame.h"

namespace
{
using game::RewardDiamondsController;

enum class Ending
{
    Quit,         // the game shuts down in this process, as at a window's close
    SceneReload,  // the menu loaded afresh, the game goes on
    ScriptEnd,    // the game's own process quits at its script's end
    Kill,         // the game's own process killed
};

struct EndingCase
{
    const char* name;
    Ending ending;
    int framesAfterTap;  // 3: nothing landed yet; 70: some portions paid
};

class DueReward : public screens_real::RealScene
{
protected:
    static constexpr int kDiamonds = 120;

    void SaveDueReward(const std::string& name)
    {
        NewData(name, true, kDiamonds);
        // The last reward nine hours ago: due at the menu.
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.string()));
        const platform::Ticks nineHours = 9LL * 3600 * platform::TicksPerSecond;
        engine::PlayerPrefs::SetString(
            game::SharedData::LAST_REWARD_TIME,
            platform::DateTimeText::ToIso8601Utc(platform::DeviceClock::UtcNow() - nineHours));
        engine::PlayerPrefs::Close();
    }
    bool WaitForMenu()
    {
        return harness_->RunUntil([] { return Tappable("RewardButton"); }, 8.0f);
    }
};

class RewardShowerEndings : public DueReward, public ::testing::WithParamInterface<EndingCase>
{
protected:
    void SetUp() override { SaveDueReward(std::string("shower-") + GetParam().name); }

    // The reward taken in this process; returns the shower's whole amount.
    int TakeRewardHere()
    {
        Launch();
        EXPECT_TRUE(WaitForMenu());
        harness_->RunSeconds(1.0f);
        Tap("RewardButton");
        auto* shower = engine::FindObjectOfType<RewardDiamondsController>();
        if (!shower || !shower->showerRunning())
            return 0;
        const int amount =
            std::accumulate(shower->IncrementBy.begin(), shower->IncrementBy.end(), 0);
        harness_->Step(GetParam().framesAfterTap);
        EXPECT_TRUE(shower->showerRunning()) << "the shower ended by itself";
        EXPECT_LT(game::SharedData::Diamonds(), kDiamonds + amount) << "all paid already";
        return amount;
    }

    // The reward taken by the game's own process, which then ends as the case
    // says; returns the amount it showed ("+40").
    int TakeRewardInProcess()
    {
        const std::string script = "wait 3\nuntil Menu 10\nwait 1\ntap RewardButton\nframes " +
                                   std::to_string(GetParam().framesAfterTap) + "\n";
        const std::vector<std::string> args{"--seed", "5", "--data-dir", dir_.string()};
        nlohmann::json state;
        if (GetParam().ending == Ending::Kill)
        {
            const testsupport::KilledGame killed =
                testsupport::RunScriptAndKill(dir_, args, script);
            EXPECT_TRUE(killed.killed) << "the game ended before it was killed";
            state = killed.state;
        }
        else
        {
            const std::filesystem::path file = dir_ / "shower-script.txt";
            const std::filesystem::path dump = dir_ / "at-end.json";
            std::ofstream(file) << script << "dump " << dump.string() << "\n";
            std::string command = std::string(TAILHOP_BINARY) + " --headless";
            for (const std::string& a : args) command += " '" + a + "'";
            command += " --script '" + file.string() + "' > /dev/null 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0);
            state = testsupport::ReadWholeJson(dump);
        }
        if (state.is_discarded() || !state["reward"]["showerRunning"].get<bool>())
        {
            ADD_FAILURE() << "the shower was not running at the end";
            return 0;
        }
        EXPECT_LT(state["savedDiamonds"].get<int>(), kDiamonds + 30) << "all paid already";
        // What the shower pays in all is owed or paid: the reward is 30 to 50.
        return -1;
    }
};

TEST_P(RewardShowerEndings, WhatTheShowerDidNotPayIsPaidAtTheNextStartOnce)
{
    const Ending ending = GetParam().ending;
    int amount = 0;
    if (ending == Ending::Quit || ending == Ending::SceneReload)
    {
        amount = TakeRewardHere();
        ASSERT_GT(amount, 0) << "no shower started";
        if (ending == Ending::SceneReload)
        {
            const auto* before = engine::FindObjectOfType<RewardDiamondsController>();
            engine::SceneManager::LoadScene(game::Scenes::MenuSceneName);
            ASSERT_TRUE(harness_->RunUntil(
                [before]
                {
                    const auto* now = engine::FindObjectOfType<RewardDiamondsController>();
                    return now && now != before && Tappable("RewardButton");
                },
                8.0f));
            EXPECT_EQ(game::SharedData::Diamonds(), kDiamonds + amount)
                << "the reloaded menu pays the rest";
        }
    }
    else
        amount = TakeRewardInProcess();

    Launch();
    ASSERT_TRUE(WaitForMenu());
    const int paid = game::SharedData::Diamonds() - kDiamonds;
    if (amount > 0)
        EXPECT_EQ(paid, amount);
    else
    {
        EXPECT_GE(paid, 30);
        EXPECT_LE(paid, 50);
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RewardDiamondsController::PendingKey));
    EXPECT_EQ(game::DumpState()["diamonds"], kDiamonds + paid) << "the counter agrees";

    Launch();
    harness_->Step(10);
    EXPECT_EQ(game::SharedData::Diamonds(), kDiamonds + paid) << "paid twice";
}

INSTANTIATE_TEST_SUITE_P(Ways, RewardShowerEndings,
                         ::testing::Values(EndingCase{"Quit", Ending::Quit, 3},
                                           EndingCase{"QuitSomePaid", Ending::Quit, 70},
                                           EndingCase{"SceneReload", Ending::SceneReload, 3},
                                           EndingCase{"SceneReloadSomePaid", Ending::SceneReload,
                                                      70},
                                           EndingCase{"ScriptEnd", Ending::ScriptEnd, 40},
                                           EndingCase{"Kill", Ending::Kill, 40}),
                         [](const auto& c) { return std::string(c.param.name); });

struct ClockCase
{
    const char* name;
    double setBackSeconds;  // after "Ready" is shown; the last reward was 9 h ago
    bool notice;            // more than a whole interval to wait
    const char* text;       // what the button reads after the tap
};

class RewardTapAfterClockSetBack : public DueReward, public ::testing::WithParamInterface<ClockCase>
{
protected:
    void SetUp() override { SaveDueReward(std::string("clock-") + GetParam().name); }
};

TEST_P(RewardTapAfterClockSetBack, TheTapShowsTheWaitAtOnceAndPaysNothing)
{
    Launch();
    ASSERT_TRUE(WaitForMenu());
    harness_->RunSeconds(1.0f);
    ASSERT_EQ(game::DumpState()["reward"]["text"], engine::Localization::Get("Ready"));
    platform::DeviceClock::MoveBy(-GetParam().setBackSeconds);
    harness_->Step(1);
    ASSERT_FALSE(game::DumpState()["reward"]["due"].get<bool>());

    Tap("RewardButton");
    harness_->Step(2);
    const nlohmann::json reward = game::DumpState()["reward"];
    EXPECT_EQ(reward["noticeShown"].get<bool>(), GetParam().notice);
    EXPECT_EQ(reward["text"].get<std::string>().rfind(GetParam().text, 0), 0u) << reward["text"];
    EXPECT_FALSE(reward["showerRunning"].get<bool>());
    EXPECT_EQ(game::SharedData::Diamonds(), kDiamonds);
}

// Nine hours ago, set back 2 h: seven hours since the last, one to wait.
// Set back 10 h: the last reward lies an hour in the future, 9 h to wait.
INSTANTIATE_TEST_SUITE_P(
    SetBack, RewardTapAfterClockSetBack,
    ::testing::Values(ClockCase{"WithinTheInterval", 2.0 * 3600, false, "0:59:"},
                      ClockCase{"PastTheInterval", 10.0 * 3600, true, "08:59:"}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
