// The player's play time on the real game scene, headless: it is stored at a
// run's end, when the app loses focus, when it quits and when the pause
// panel's Menu reloads the scene, and the next launch goes on from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "SeededScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/world/AutoplaySession.h"
#include "support/TempDir.h"

namespace
{
using game::GameManager;
using game::GameState;
using game::SharedData;

float Stored()
{
    return engine::PlayerPrefs::GetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, -1.0f);
}
float Buffer()
{
    return engine::PlayerPrefs::GetFloat(SharedData::PLAYER_PLAY_TIME_BUFFER, -1.0f);
}

enum class Leave
{
    RunEnd,
    FocusLoss,
    Quit,
    PauseMenu
};

struct LeaveCase
{
    const char* name;
    Leave how;
};

class PlayTime : public scenetest::SeededScene, public ::testing::WithParamInterface<LeaveCase>
{
protected:
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(Launch(4));
        harness->Step(3);
    }
    void StartRun()
    {
        harness->RunUntil([] { return GameManager::State() == GameState::Menu; }, 10.0f);
        harness->Tap("ConsentDisagreeButton");
        harness->Step(60);
        ASSERT_TRUE(harness->RunUntil(
            [] { return game::Harness::FindActive("PlayButton") != nullptr; }, 3.0f));
        ASSERT_TRUE(harness->Tap("PlayButton"));
        ASSERT_TRUE(
            harness->RunUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));
    }
};

TEST_P(PlayTime, IsStoredWhenThePlayerLeavesAndReadBackAtTheNextLaunch)
{
    Open();
    game::AutoplayOptions none;
    none.runs = 0;
    game::AutoplaySession(*harness, none).Play();  // ordinary runs, no guided first run
    const float atStart = SharedData::totalPlayTime;
    float played = 0.0f;
    switch (GetParam().how)
    {
        case Leave::RunEnd:
        {
            game::AutoplayOptions one;
            one.runs = 1;
            one.landingsPerRun = 1;  // then it waits on its pole until it falls
            game::AutoplaySession(*harness, one).Play();
            ASSERT_EQ(GameManager::State(), GameState::Menu);
            break;
        }
        case Leave::FocusLoss:
            StartRun();
            harness->RunSeconds(2.0f);
            harness->Focus(false);
            harness->Step(1);
            break;
        case Leave::Quit:
            StartRun();
            harness->RunSeconds(2.0f);
            break;
        case Leave::PauseMenu:
            StartRun();
            harness->RunSeconds(2.0f);
            ASSERT_TRUE(harness->Tap("PauseButton"));
            ASSERT_TRUE(
                harness->RunUntil([] { return GameManager::State() == GameState::Paused; }, 2.0f));
            harness->RunSeconds(1.0f);
            played = SharedData::totalPlayTime;
            ASSERT_TRUE(harness->Tap("MenuFadeButton"));
            harness->RunSeconds(4.0f);
            break;
    }
    if (GetParam().how != Leave::PauseMenu)
        played = SharedData::totalPlayTime;
    ASSERT_GT(played - atStart, 1.5f) << "the run was played";
    // A focus loss pauses only after the frame it arrives in.
    const float aFrame = 1.0f / 60.0f + 1e-3f;
    if (GetParam().how != Leave::Quit)
    {
        EXPECT_NEAR(Stored(), played, aFrame) << "stored before the app is closed";
    }
    harness.reset();

    Open();
    const float stored = Stored();
    EXPECT_NEAR(stored, played, aFrame);
    EXPECT_NEAR(SharedData::totalPlayTime, stored, 1e-4f) << "read back at start";
    // Nothing has counted it for the play-time achievements yet.
    EXPECT_NEAR(Buffer(), stored, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayTime,
                         ::testing::Values(LeaveCase{"RunEnd", Leave::RunEnd},
                                           LeaveCase{"FocusLoss", Leave::FocusLoss},
                                           LeaveCase{"Quit", Leave::Quit},
                                           LeaveCase{"PauseMenu", Leave::PauseMenu}),
                         [](const auto& param) { return std::string(param.param.name); });

// A damaged value reads as no play time, and the next store repairs it.
TEST(PlayTimeStore, ADamagedStoredValueReadsAsZeroAndIsRepaired)
{
    const std::string dir = testsupport::UniqueDir("playtime");
    {
        game::HarnessOptions options;
        options.dataDir = dir;
        game::Harness first(options);
        engine::PlayerPrefs::SetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, -50.0f);
        SharedData::totalPlayTime = 0.0f;
    }
    {
        game::HarnessOptions options;
        options.dataDir = dir;
        game::Harness second(options);
        second.Step(3);
        EXPECT_EQ(SharedData::totalPlayTime, 0.0f);
        SharedData::totalPlayTime = 12.0f;
        SharedData::StoreTotalPlayTime();
        EXPECT_FLOAT_EQ(Stored(), 12.0f);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
