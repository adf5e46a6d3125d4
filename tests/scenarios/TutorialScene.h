#pragma once
// The real game scene as a new player meets it: a fresh data directory (or
// one a killed process left behind), the guided first run, the spotlight
// through the meta game. Readers for the tutorial's part of the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/scene/StateDump.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"

namespace tutorial_test
{

class TutorialScene : public screens_real::RealScene
{
public:
    void SetUp() override { NewData("tutorial-" + testsupport::CurrentTestName(), false); }

    // A new process on the data directory as it is now.
    void Start(double clockOffsetSeconds = 0.0)
    {
        game::HarnessOptions options;
        options.clockOffsetSeconds = clockOffsetSeconds;
        options.ads = platform::AdFillMode::NoFill;
        Launch(options);
    }
    // The process ends without any goodbye: only what was saved remains.
    void Kill() { harness_.reset(); }

    static nlohmann::json Tut() { return game::DumpState()["tutorial"]; }
    static std::string Spot() { return Tut()["state"]; }
    static int Score()
    {
        game::Player* p = game::GameManager::Player();
        return p ? p->CurrentScore() : 0;
    }
    static int Jumps()
    {
        game::Player* p = game::GameManager::Player();
        return p ? p->JumpNumber() : 0;
    }
    bool WaitTappable(const std::string& name, float seconds = 5.0f)
    {
        return harness_->RunUntil([name] { return Tappable(name); }, seconds);
    }
    bool WaitState(const std::string& state, float seconds = 10.0f)
    {
        return harness_->RunUntil([&] { return State() == state; }, seconds);
    }
    bool WaitSpot(const std::string& spot, float seconds = 5.0f)
    {
        return harness_->RunUntil([&] { return Spot() == spot; }, seconds);
    }

    // The consent question of a first start, agreed, into the guided run.
    void AgreeIntoGuidedRun()
    {
        ASSERT_TRUE(WaitTappable("ConsentAgreeButton", 8.0f)) << Panel();
        Tap("ConsentAgreeButton");
        ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
    }
    // Real jumps until `landings` are scored.
    void LandUntil(int landings)
    {
        while (Jumps() < landings)
        {
            ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f))
                << "landings " << Jumps();
            const auto outcome = bot_.Jump(*harness_);
            ASSERT_TRUE(outcome == game::AutoplayBot::Outcome::Landed ||
                        outcome == game::AutoplayBot::Outcome::Perfect)
                << "jump " << Jumps() + 1;
        }
    }
    // A missed jump ends the run (no continue in the guided run), back to the menu.
    void FallToMenu()
    {
        ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f));
        ASSERT_EQ(bot_.Miss(*harness_), game::AutoplayBot::Outcome::Fell);
        ASSERT_TRUE(WaitState("Menu")) << State();
    }
    // The guided run played out: six landings, a fall, the spotlight on the reward.
    void PlayGuidedRun()
    {
        AgreeIntoGuidedRun();
        LandUntil(6);
        FallToMenu();
        ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
        ASSERT_EQ(Spot(), "REWARD");
    }
    // Reward tapped, the spotlight moved on to the skins button.
    void CollectRewardToStore()
    {
        ASSERT_TRUE(WaitTappable("RewardButton"));
        Tap("RewardButton");
        ASSERT_TRUE(WaitSpot("STORE", 4.0f)) << Spot();
    }
    void IntoShopToBuy()
    {
        Tap("SkinsButton");
        ASSERT_TRUE(WaitSpot("STORE_BIG")) << Spot() << " " << Panel();
        ASSERT_TRUE(WaitSpot("BUY", 4.0f)) << Spot();
    }

    game::AutoplayBot bot_{1.0f, 3};
};

}  // namespace tutorial_test
