// The state routine around real flights in the real game scene: the camera's
// post-landing sequence holds a pause back, and a continue after a real fall
// keeps the run's score while the course is reset under the cat.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "AimSceneFixture.h"
#include "engine/core/Time.h"
#include "game/camera/CameraScript.h"
#include "game/core/Player.h"
#include "game/world/AutoplayBot.h"

namespace
{
using aimtest::AimScene;
using game::AutoplayBot;
using game::GameManager;
using game::GameState;

class CatRunFlow : public AimScene
{
protected:
    // No video to offer: the continue offer shows its diamonds button.
    CatRunFlow() { ads_ = platform::AdFillMode::NoFill; }
    AutoplayBot bot{1.0f, 5};
    game::Player& Player() { return *GameManager::Player(); }
    bool CameraWorking() { return GameManager::CameraScript()->IsWorking(); }
    void Tap(const std::string& name)
    {
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
    }
};

TEST_F(CatRunFlow, PauseAfterALandingWaitsForTheCameraSequence)
{
    StartRun();
    game::AutoplayDrag drag;
    ASSERT_TRUE(bot.PlanJump(drag));
    AutoplayBot::Perform(AutoplayBot::FingerOf(*harness_), drag);
    // Paused in the frame the landing scores, as the camera starts its move on.
    ASSERT_TRUE(harness_->RunUntil([this] { return Player().CurrentScore() > 0; }, 3.0f));
    EXPECT_TRUE(Sling().enabled());  // the landing re-arms it
    ASSERT_TRUE(CameraWorking());
    GameManager::Instance()->PauseGame();
    int frames = 0;
    while (CameraWorking() && frames < 120)
    {
        harness_->Step(1);
        ++frames;
        if (CameraWorking())
        {
            ASSERT_EQ(GameManager::State(), GameState::Running) << "frame " << frames;
            ASSERT_EQ(engine::Time::timeScale(), 1.0f);
        }
    }
    ASSERT_FALSE(CameraWorking());
    harness_->Step(2);
    EXPECT_EQ(GameManager::State(), GameState::Paused);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    std::cout << "[ measured ] the pause took effect " << frames << " frames after it was asked\n";
}

TEST_F(CatRunFlow, ContinueAfterARealFallKeepsTheScoreAndJumpNumber)
{
    StartRun();
    const auto outcome = bot.Jump(*harness_);
    ASSERT_TRUE(outcome == AutoplayBot::Outcome::Landed ||
                outcome == AutoplayBot::Outcome::Perfect);
    const int score = Player().CurrentScore();
    ASSERT_TRUE(harness_->RunUntil([] { return AutoplayBot::ReadyToJump(); }, 3.0f));
    EXPECT_EQ(bot.Miss(*harness_), AutoplayBot::Outcome::Fell);
    ASSERT_TRUE(
        harness_->RunUntil([] { return GameManager::State() == GameState::Continue; }, 5.0f));
    EXPECT_FALSE(Sling().enabled());
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::Harness::FindActive("ContinueGemsButton") != nullptr; }, 3.0f));
    harness_->RunSeconds(0.6f);  // the offer's slide-in
    Tap("ContinueGemsButton");
    ASSERT_TRUE(
        harness_->RunUntil([] { return GameManager::State() == GameState::Running; }, 3.0f));
    EXPECT_EQ(Player().CurrentScore(), score);
    EXPECT_EQ(Player().JumpNumber(), 1);
    // Back on the first pole, at rest, aiming again.
    ASSERT_TRUE(harness_->RunUntil(
        [this] { return AutoplayBot::ReadyToJump() && Sling().enabled(); }, 5.0f));
    EXPECT_FALSE(Cat().IsFalling());
    const auto again = bot.Jump(*harness_);
    ASSERT_TRUE(again == AutoplayBot::Outcome::Landed || again == AutoplayBot::Outcome::Perfect);
    EXPECT_GT(Player().CurrentScore(), score);
    EXPECT_EQ(Player().JumpNumber(), 2);
}

}  // namespace
