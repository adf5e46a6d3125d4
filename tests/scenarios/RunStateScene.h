#pragma once
// The real game scene for the run-state tests: a player past the tutorial,
// and readers for what the run-state rules tie together (the state, the time
// scale, the panel on top, the continue offer, the camera's move).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/scene/Harness.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"

namespace runstate
{

class RunStateScene : public screens_real::RealScene
{
public:
    void Open(platform::AdFillMode ads = platform::AdFillMode::NoFill,
              int diamonds = game::SharedData::DefaultDiamonds)
    {
        NewData("runstate-" + testsupport::CurrentTestName(), true, diamonds);
        game::HarnessOptions options;
        options.ads = ads;
        Launch(options);
    }

    static int Depth() { return game::DumpScreens()["historyDepth"]; }
    static bool Offer() { return game::DumpScreens()["continueOfferShown"]; }
    static float TimeScale() { return engine::Time::timeScale(); }
    static bool CameraWorking()
    {
        const game::CameraScript* camera = game::GameManager::CameraScript();
        return camera && camera->IsWorking();
    }
    static int Score() { return game::GameManager::Player()->CurrentScore(); }
    bool WaitTappable(const char* name, float seconds = 3.0f)
    {
        return harness_->RunUntil([name] { return Tappable(name); }, seconds);
    }
    bool WaitState(const std::string& state, float seconds = 10.0f)
    {
        return harness_->RunUntil([&] { return State() == state; }, seconds);
    }
    void RunSeconds(float seconds) { harness_->RunSeconds(seconds); }

    void StartRun()
    {
        ASSERT_TRUE(WaitTappable("PlayButton", 5.0f));
        Tap("PlayButton");
        ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
        ASSERT_TRUE(WaitTappable("PauseButton"));
    }
    // A real jump, stopped in the frame it scores: the camera's post-landing
    // move has just begun.
    void LandAndCatchTheMove()
    {
        game::AutoplayDrag drag;
        ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 3.0f));
        ASSERT_TRUE(bot_.PlanJump(drag));
        const int before = Score();
        game::AutoplayBot::Perform(game::AutoplayBot::FingerOf(*harness_), drag);
        ASSERT_TRUE(harness_->RunUntil([before] { return Score() > before; }, 4.0f));
        ASSERT_TRUE(CameraWorking());
    }
    // Menu, Play and a miss up to the continue offer.
    void PlayToTheOffer()
    {
        StartRun();
        ASSERT_EQ(bot_.Miss(*harness_), game::AutoplayBot::Outcome::Fell);
        ASSERT_TRUE(
            harness_->RunUntil([] { return Offer() && Tappable("ContinueDeclineButton"); }, 5.0f));
    }

    game::AutoplayBot bot_{1.0f, 3};
};

}  // namespace runstate
