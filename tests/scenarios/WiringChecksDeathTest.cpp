// A link the scene build should have made and did not stops a test build at
// the check that needs it, with the file and line, instead of a silent guard
// that lets the game play on without it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/world/Spawner.h"
#include "scenarios/SeededScene.h"

namespace
{

class WiringChecksDeathTest : public scenetest::SeededScene
{
};

TEST_F(WiringChecksDeathTest, ASpawnerBuiltWithoutItsLinksStopsAtItsFirstFrame)
{
    EXPECT_DEATH(
        {
            engine::Engine::Instance().Reset();
            engine::GameObject::Create("World").AddComponent<game::Spawner>();
            engine::Engine::Instance().Frame(1.0 / 60.0);
        },
        "Spawner\\.cpp:[0-9]+: check failed: cam");
}

TEST_F(WiringChecksDeathTest, ASpecialSignWithNoSignsContainerStopsWhereItIsPlaced)
{
    Launch(7);
    game::Spawner* spawner = engine::FindObjectOfType<game::Spawner>();
    ASSERT_NE(spawner, nullptr);
    engine::GameObject& sign = engine::GameObject::Create("SpecialSign");
    EXPECT_DEATH(
        {
            spawner->SignsContainer = nullptr;
            spawner->SetSpecialSign(&sign);
        },
        "Spawner\\.cpp:[0-9]+: check failed: SignsContainer");
    // The parent process is untouched: the scene still has its container.
    EXPECT_NE(spawner->SignsContainer, nullptr);
}

// The game scene as built, one link taken out, then the path that needs it.
struct TakenOutLink
{
    const char* name;
    void (*takeOutAndPlay)(game::Harness& harness);
    const char* stopsAt;
};

class LinkTakenOut : public scenetest::SeededScene,
                     public ::testing::WithParamInterface<TakenOutLink>
{
};

TEST_P(LinkTakenOut, StopsTheTestBuildAtTheCheckThatNeedsIt)
{
    Launch(7);
    ASSERT_NE(game::GameManager::Cat(), nullptr);
    EXPECT_DEATH(GetParam().takeOutAndPlay(*harness), GetParam().stopsAt);
    // The parent process plays on with every link.
    harness->Step(2);
    EXPECT_TRUE(harness->ok());
}

void StartRun(game::Harness& harness)
{
    game::GameManager::Instance()->StartGame();
    harness.RunUntil([] { return game::GameManager::State() == game::GameState::Running; }, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTakenOut,
    ::testing::Values(TakenOutLink{"TheCameraWithoutTheLoseAreaWhenTheRunGoesLive",
                                   [](game::Harness& harness)
                                   {
                                       game::GameManager::CameraScript()->LooseArea = nullptr;
                                       StartRun(harness);
                                   },
                                   "CameraScript\\.cpp:[0-9]+: check failed: LooseArea"},
                      TakenOutLink{"TheSlingshotWithoutItsLineWhenTheArcIsCleared",
                                   [](game::Harness&)
                                   {
                                       game::Slingshot* sling =
                                           game::GameManager::Cat()->Slingshot();
                                       sling->lineRenderer = nullptr;
                                       sling->RemovePredictTrajectory();
                                   },
                                   "Slingshot\\.cpp:[0-9]+: check failed: lineRenderer"},
                      TakenOutLink{"TheSlingshotWithoutTheHandWhenAnAimStarts",
                                   [](game::Harness&)
                                   {
                                       game::Slingshot* sling =
                                           game::GameManager::Cat()->Slingshot();
                                       sling->tutorialObject = nullptr;
                                       sling->StartAiming();
                                   },
                                   "Slingshot\\.cpp:[0-9]+: check failed: tutorialObject"},
                      TakenOutLink{"TheCatWithoutItsSlingshotWhenItFalls",
                                   [](game::Harness&)
                                   {
                                       game::GameManager::Cat()->SetSlingshot(nullptr);
                                       game::GameManager::Cat()->SetIsFalling(true);
                                   },
                                   "Cat\\.cpp:[0-9]+: check failed: slingshot"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
