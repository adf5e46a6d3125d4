// The state routine with the real camera moves (run start, move back to the
// menu) and a cat; no spawner, so a continue just resumes.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/TempPrefs.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/gameplay/SlingshotObject.h"
#include "support/EngineFixture.h"

namespace
{
using engine::GameObject;
using engine::Time;
using game::GameManager;
using game::GameState;

// Scene and helpers for the state tests. Tests change the state through the manager or SetState,
// then run frames so that the routine can react.
class StateRoutine : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Opened before the first SetInt below and before any component is created, so nothing
        // touches saved data from outside the temporary directory.
        prefs = std::make_unique<gametest::TempPrefs>();
        engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey, 0);
        // A new installation reads this key as true; a stored 0 makes it false, so the runs start
        // without the tutorial.
        engine::PlayerPrefs::SetInt("ShowTutorial", 0);
        // This total and the tutorial flag are static and would otherwise carry over from the test
        // before.
        game::SharedData::totalPlayTime = 0.0f;
        GameManager::is_in_tutorial = false;
        engine::Engine::Instance().BeginBuild();
        auto& camObject = GameObject::Create("Main Camera");
        camObject.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
        camera = &camObject.AddComponent<game::CameraScript>();
        // The camera's links as its builder makes them: the lose area it
        // turns on for a run (off until then) and its failure flash.
        auto& loseArea = GameObject::Create("LoseArea");
        loseArea.SetActive(false);
        camera->LooseArea = &loseArea;
        camera->flashRenderer = &GameObject::Create("Flash", &camObject.transform())
                                     .AddComponent<engine::SpriteRenderer>();
        auto& catObject = GameObject::Create("Cat");
        // There is no ground in this scene, so with gravity the cat would drop away during runs of
        // up to 3600 frames.
        catObject.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        GameObject::Create("Skin", &catObject.transform()).AddComponent<engine::BoxCollider2D>();
        cat = &catObject.AddComponent<game::Cat>();
        gametest::MakeSlingshot(cat);
        auto& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        player = &managerObject.AddComponent<game::Player>();
        managerObject.AddComponent<game::TemplatesContainer>();
        engine::Engine::Instance().EndBuild();
        // Counting the events lets a test tell in which frame a run finished, and that it finished
        // once.
        manager->TriggerTransitToMenuAfterPause.AddListener([this] { ++transitions; });
        Frames(1);
    }
    // The reverse of SetUp: the engine is torn down while the saved data is still open, and only
    // then is the data closed.
    void TearDown() override
    {
        EngineFixture::TearDown();
        prefs.reset();
    }
    // Frames until the state is `s` (at most `limit`); returns the frames run.
    int RunUntil(GameState s, int limit = 300)
    {
        int n = 0;
        // Gives 0 if the state is already there. Reaching the limit is no failure in itself, so
        // callers check the state or the count afterwards.
        while (GameManager::State() != s && n < limit)
        {
            Frames(1);
            ++n;
        }
        return n;
    }
    void StartRunning()
    {
        manager->StartGame();
        // The state changes inside StartGame, before any frame runs. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(GameManager::State(), GameState::Initializing);
        RunUntil(GameState::Running);
        ASSERT_EQ(GameManager::State(), GameState::Running);
        Frames(1);
    }
    // A 0.75 s move that does not end a run: the camera is busy meanwhile.
    void StartCameraMove()
    {
        camera->SetCameraForGameplay();
        Frames(1);
        // Without a move under way, the tests' loops on IsWorking would end at once and prove
        // nothing.
        ASSERT_TRUE(camera->IsWorking());
    }

    // A pointer, so that the data can be opened after the base SetUp and closed after the base
    // TearDown; a plain member would be opened in the constructor.
    std::unique_ptr<gametest::TempPrefs> prefs;
    // This and the pointers below are borrowed from the scene built in SetUp; the fixture deletes
    // none of them.
    game::CameraScript* camera = nullptr;
    game::Cat* cat = nullptr;
    GameManager* manager = nullptr;
    game::Player* player = nullptr;
    int transitions = 0;
};

TEST_F(StateRoutine, CreatedInTheMenuWithTimeStopped)
{
    EXPECT_EQ(GameManager::State(), GameState::Menu);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(GameManager::Cat(), cat);
    EXPECT_NE(GameManager::Controller(), nullptr);
    EXPECT_NE(GameManager::ItemsManager(), nullptr);
}

TEST_F(StateRoutine, RunStartGoesLiveWhenTheCameraPanEnds)
{
    manager->StartGame();
    const int frames = RunUntil(GameState::Running);
    // At 60 frames a second 0.75 s is 45 frames, and the tolerance allows about three either way.
    // A run that never goes live gives 300 frames, or 5 s, and fails.
    EXPECT_NEAR(frames / 60.0, 0.75, 0.05);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A focus loss pauses a live run only: in the menu (the game's first state,
// no run started) and in every other state of a run it changes nothing.
struct FocusLossCase
{
    GameState state;
    // False keeps the menu state that SetUp leaves; true starts a run first and then forces
    // `state`.
    bool runStarted;
};

class FocusLoss : public StateRoutine, public ::testing::WithParamInterface<FocusLossCase>
{
};

TEST_P(FocusLoss, DoesNothingOutsideRunning)
{
    if (GetParam().runStarted)
    {
        StartRunning();
        GameManager::SetState(GetParam().state);
    }
    ASSERT_EQ(GameManager::State(), GetParam().state);
    // The menu stands at 0 and a live run at 1, so the check is against the value found here and
    // not a fixed one.
    const float scale = Time::timeScale();
    engine::Engine::Instance().SendApplicationFocus(false);
    // Three frames are 0.05 s: enough for a reaction to show, and far too short for the UnPausing
    // case to reach Running by itself.
    Frames(3);
    EXPECT_EQ(GameManager::State(), GetParam().state);
    EXPECT_EQ(Time::timeScale(), scale);
}

INSTANTIATE_TEST_SUITE_P(States, FocusLoss,
                         ::testing::Values(FocusLossCase{GameState::Menu, false},
                                           FocusLossCase{GameState::Paused, true},
                                           FocusLossCase{GameState::Continue, true},
                                           FocusLossCase{GameState::FirstFinished, true},
                                           FocusLossCase{GameState::UnPausing, true}));

// Play time is summed frame by frame for hours: a float total counted a live
// minute as 56 s after 4.5 hours, bringing the long-play marks early or late.
TEST_F(StateRoutine, ALiveMinuteAddsAMinuteOfPlayTimeHowLongSoEverThePlayerHasPlayed)
{
    StartRunning();
    // At 20 hours, or 72000 s, floats lie 1/128 s apart. A frame of 1/60 s would be added as 2/128
    // s and the minute would come to 56.25 s, far outside the 0.01 s allowed.
    for (double hours : {0.0, 1.0, 4.5, 8.0, 20.0})
    {
        SCOPED_TRACE(hours);
        game::SharedData::totalPlayTime = hours * 3600.0;
        Frames(3600);
        // The same run goes on through all the rounds; had it left Running, the total would stop
        // growing.
        ASSERT_EQ(GameManager::State(), GameState::Running);
        EXPECT_NEAR(game::SharedData::totalPlayTime - hours * 3600.0, 60.0, 0.01);
    }
}

TEST_F(StateRoutine, FocusLossWhileRunningPauses)
{
    StartRunning();
    engine::Engine::Instance().SendApplicationFocus(false);
    Frames(2);
    EXPECT_EQ(GameManager::State(), GameState::Paused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Getting the focus back does not resume the run; that takes the UnPausing state.
    engine::Engine::Instance().SendApplicationFocus(true);
    Frames(2);
    EXPECT_EQ(GameManager::State(), GameState::Paused);
}

TEST_F(StateRoutine, PauseDuringACameraMoveTakesEffectWhenItEnds)
{
    StartRunning();
    StartCameraMove();
    manager->PauseGame();
    // A third of a second, well inside the 0.75 s move, so the request is still waiting.
    Frames(20);
    EXPECT_EQ(GameManager::State(), GameState::Running);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    while (camera->IsWorking()) Frames(1);
    // Gives the routine time to notice that the camera is done and to carry out the waiting pause.
    Frames(2);
    EXPECT_EQ(GameManager::State(), GameState::Paused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(StateRoutine, UnpauseResumesAfterThreeQuartersOfASecondOfRealTime)
{
    StartRunning();
    manager->PauseGame();
    Frames(2);
    ASSERT_EQ(GameManager::State(), GameState::Paused);
    GameManager::SetState(GameState::UnPausing);
    Frames(40);  // 0.67 s
    EXPECT_EQ(GameManager::State(), GameState::UnPausing);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Now 50 frames, or 0.83 s, past the 45 that make 0.75 s. The time scale was 0 throughout, so
    // scaled time could not have measured the wait.
    Frames(10);
    EXPECT_EQ(GameManager::State(), GameState::Running);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(StateRoutine, FinishFromPauseWithTheCameraStillEndsAtTheNextFrame)
{
    StartRunning();
    // The saved best is 0, so these 3 points become the new best when the run finishes.
    player->AddToCurrentScore(3);
    manager->PauseGame();
    Frames(2);
    GameManager::SetState(GameState::Finished);
    Frames(1);  // the routine sees the pause end in this frame...
    EXPECT_EQ(transitions, 0);
    Frames(1);  // ...and finishes in the next
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(GameManager::State(), GameState::FirstFinished);
    EXPECT_EQ(game::SharedData::PlayedGames(), 1);
    EXPECT_EQ(game::SharedData::BestScore(), 3);
    // The score is cleared by the time the menu is reached, while the best score and the game
    // count were already saved at the finish.
    RunUntil(GameState::Menu);
    EXPECT_EQ(GameManager::State(), GameState::Menu);
    EXPECT_EQ(player->CurrentScore(), 0);
}

TEST_F(StateRoutine, FinishFromPauseWithAMovingCameraWaitsForTheMoveOnGameTime)
{
    StartRunning();
    StartCameraMove();
    GameManager::SetState(GameState::Paused);  // the pause button's immediate pause
    // Stops time with the move half done. PauseGame could not set this up, since it waits for the
    // camera first.
    Time::SetTimeScale(0.0f);
    Frames(2);
    GameManager::SetState(GameState::Finished);
    Frames(1);
    // Time runs again so that the move can end, and the finish is held back until it does.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(transitions, 0);
    while (camera->IsWorking()) Frames(1);
    Frames(1);
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(GameManager::State(), GameState::FirstFinished);
}

TEST_F(StateRoutine, ContinueKeepsTheScoreAndJumpNumber)
{
    StartRunning();
    // Each call adds its points and counts one jump, so these two make a score of 3 and a jump
    // number of 2.
    player->AddToCurrentScore(2);
    player->AddToCurrentScore(1);
    manager->GameFailState();
    // The failure takes effect within the call: the state, the slingshot and the collider are
    // checked before any frame runs.
    EXPECT_EQ(GameManager::State(), GameState::Continue);
    EXPECT_FALSE(cat->Slingshot()->enabled());
    EXPECT_FALSE(cat->CatCollider()->enabled());
    Frames(5);
    GameManager::SetState(GameState::Running);  // paid
    Frames(3);
    EXPECT_EQ(GameManager::State(), GameState::Running);
    EXPECT_EQ(player->CurrentScore(), 3);
    EXPECT_EQ(player->JumpNumber(), 2);
    // This second failure is declined, so score and jump number go to 0, but only after the 3
    // points have been saved as the best.
    manager->GameFailState();
    Frames(2);
    GameManager::SetState(GameState::Finished);  // declined
    Frames(2);
    EXPECT_EQ(GameManager::State(), GameState::FirstFinished);
    EXPECT_EQ(player->CurrentScore(), 0);
    EXPECT_EQ(player->JumpNumber(), 0);
    EXPECT_EQ(game::SharedData::BestScore(), 3);
    EXPECT_FALSE(manager->usedContinue);
}

TEST_F(StateRoutine, TutorialRunEndsWithoutABestScore)
{
    // Set before the run starts, so the whole run counts as a tutorial.
    GameManager::is_in_tutorial = true;
    StartRunning();
    player->AddToCurrentScore(4);
    manager->GameFailState();
    Frames(2);
    GameManager::SetState(GameState::Finished);
    Frames(2);
    // A static flag, put back before the checks so that it does not reach tests of other fixtures.
    GameManager::is_in_tutorial = false;
    EXPECT_EQ(GameManager::State(), GameState::FirstFinished);
    // The 4 points would beat the saved 0 in an ordinary run. The run is still counted as a played
    // game.
    EXPECT_EQ(game::SharedData::BestScore(), 0);
    EXPECT_EQ(game::SharedData::PlayedGames(), 1);
    EXPECT_EQ(player->CurrentScore(), 0);
}

TEST_F(StateRoutine, PlayTimeGrowsOnlyWhileRunningByScaledTime)
{
    // Half a second in the menu first, which must add nothing.
    Frames(30);
    EXPECT_FLOAT_EQ(game::SharedData::totalPlayTime, 0.0f);
    StartRunning();
    const float before = game::SharedData::totalPlayTime;
    Frames(60);
    // 60 frames are one second; the tolerance is a little more than one frame.
    EXPECT_NEAR(game::SharedData::totalPlayTime - before, 1.0f, 0.02f);
    manager->PauseGame();
    // The pause has to take hold before the total is read, or a last live frame would still be
    // added to it.
    Frames(2);
    const float paused = game::SharedData::totalPlayTime;
    Frames(60);
    EXPECT_FLOAT_EQ(game::SharedData::totalPlayTime, paused);
}

struct BestCase
{
    int score;
    int saved;
    bool best;
};

// Needs no engine fixture: the function under test is static and takes both scores as arguments.
class BestScore : public ::testing::TestWithParam<BestCase>
{
};

TEST_P(BestScore, ANewBestIsAboveTheSavedOneAndAboveZero)
{
    EXPECT_EQ(GameManager::IsNewBestScore(GetParam().score, GetParam().saved), GetParam().best);
}

// Ties are no new best, neither 0 against 0 nor 5 against 5. One point is enough when nothing is
// saved, and 6 beats 5.
INSTANTIATE_TEST_SUITE_P(Runs, BestScore,
                         ::testing::Values(BestCase{0, 0, false}, BestCase{5, 5, false},
                                           BestCase{6, 5, true}, BestCase{1, 0, true},
                                           BestCase{4, 5, false}));

}  // namespace
