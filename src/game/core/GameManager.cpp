#include "game/core/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/camera/Parallax.h"
#include "game/core/PhonePlatform.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/MouseController.h"
#include "game/gameplay/Slingshot.h"
#include "game/gameplay/TouchController.h"
#include "game/meta/DailyRewardController.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"
#include "game/ui/PointsController.h"
#include "game/world/ItemsManager.h"
#include "game/world/Spawner.h"

namespace game
{
namespace
{
using engine::Time;

// These checks are plain functions so that WaitWhile and the mixer can take them as pointers. They
// read the state through the static accessor, so they need no captured manager.
bool IsPausedState()
{
    return GameManager::State() == GameState::Paused;
}
bool IsInitializing()
{
    return GameManager::State() == GameState::Initializing;
}
bool IsStillPaused()
{
    return GameManager::State() == GameState::Paused;
}
bool IsUnPausing()
{
    return GameManager::State() == GameState::UnPausing;
}
bool IsContinue()
{
    return GameManager::State() == GameState::Continue;
}
bool IsRunning()
{
    return GameManager::State() == GameState::Running;
}
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameState GameManager::State()
{
    // Without a manager the state reads as Menu, which makes the checks above false, so a wait on
    // one of them does not hang.
    return instance ? instance->state : GameState::Menu;
}

void GameManager::SetState(GameState value)
{
    if (!instance)
        return;
    instance->state = value;
    if (value != GameState::Running)
        instance->DropPendingPause();
}

game::Cat* GameManager::Cat()
{
    return cat.Get();
}
void GameManager::SetCat(game::Cat* value)
{
    cat = value;
}
game::PointsController* GameManager::PointsController()
{
    return instance ? instance->pointsController.Get() : nullptr;
}
game::GUIController* GameManager::GUIController()
{
    return instance ? instance->_GUIController.Get() : nullptr;
}
game::CameraScript* GameManager::CameraScript()
{
    return instance ? instance->cameraScript.Get() : nullptr;
}
game::Spawner* GameManager::Spawner()
{
    return instance ? instance->spawner.Get() : nullptr;
}
game::IController* GameManager::Controller()
{
    return instance ? instance->controller.get() : nullptr;
}
game::TemplatesContainer* GameManager::TemplatesContainer()
{
    return instance ? instance->templatesContainer.Get() : nullptr;
}
game::ItemsManager* GameManager::ItemsManager()
{
    return instance ? instance->itemsManager.get() : nullptr;
}
game::Player* GameManager::Player()
{
    return instance ? instance->player.Get() : nullptr;
}
game::GemCount* GameManager::GemCount()
{
    return instance ? instance->gemCount.Get() : nullptr;
}
game::Parallax* GameManager::Parallax()
{
    return instance ? instance->parallax.Get() : nullptr;
}

void GameManager::SetController(std::unique_ptr<IController> value)
{
    // The previous controller is destroyed here, so a pointer taken earlier from Controller() must
    // not be used after this call.
    controller = std::move(value);
}

void GameManager::Awake()
{
    // Game time stands still until a run starts it. This and the tutorial reset come before the
    // duplicate check, so they take effect even when this manager is then discarded.
    Time::SetTimeScale(0.0f);
    // A new scene is out of tutorial mode until its tutorial controller says otherwise.
    is_in_tutorial = false;
    if (instance && instance != this)
    {
        // A second manager removes its own object and leaves the registered one, with its
        // controller and scene parts, untouched.
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (IsPhonePlatform())
        controller = std::make_unique<TouchController>();
    else
        controller = std::make_unique<MouseController>();
    FindSceneParts();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    state = GameState::Menu;
    // The mixer asks for the paused state through this pointer; OnDestroy takes it back.
    MainMixerController::SetPausedReader(&IsPausedState);
}

void GameManager::FindSceneParts()
{
    // The player sits on this object in every scene that plays a run, so its
    // uses are checks. The parts found by search stay
    // optional, guarded where used: the test slices build only what they
    // test (the state-routine slice has no spawner, so a continue just
    // resumes; the screens' scene has no cat, camera or spawner; the slices
    // without the screens have no diamond counter).
    cat = engine::FindObjectOfType<game::Cat>(true);
    cameraScript = engine::FindObjectOfType<game::CameraScript>(true);
    spawner = engine::FindObjectOfType<game::Spawner>(true);
    itemsManager = std::make_unique<game::ItemsManager>();
    player = GetComponent<game::Player>();
    templatesContainer = GetComponent<game::TemplatesContainer>();
    gemCount = engine::FindObjectOfType<game::GemCount>(true);
    // Hidden in the menu; the state routine shows it when live play begins.
    if (gemCount)
        gemCount->gameObject().SetActive(false);
    parallax = engine::FindObjectOfType<game::Parallax>(true);
}

void GameManager::OnDestroy()
{
    // A discarded duplicate also gets here, and must not clear the registration of the manager
    // that stays.
    if (instance != this)
        return;
    instance = nullptr;
    cat = nullptr;
    MainMixerController::SetPausedReader(nullptr);
}

void GameManager::Update()
{
    // Both timers below count live play only, so menu, pause and continue time is left out.
    if (state != GameState::Running)
        return;
    if (pauseWhenLive)
    {
        // Cleared before the request, so one loss of focus asks for one pause.
        pauseWhenLive = false;
        pauseForFocus = true;
        PauseGame();
    }
    SharedData::totalPlayTime += Time::deltaTime();
    SharedData::fastJumpTimer += Time::deltaTime();
}

// A run that goes live while the app is away (its start or its resume was
// under way) is paused as it does, so it never plays on unseen.
void GameManager::OnApplicationFocus(bool hasFocus)
{
    // Assigned on every focus change, so a return cancels the request. Focus lost during the 0.75
    // s resume delay sets it; focus regained before the delay ends clears it, and play resumes as
    // usual.
    pauseWhenLive =
        !hasFocus && (state == GameState::Initializing || state == GameState::UnPausing);
    if (hasFocus || state != GameState::Running)
        return;
    // Set before PauseGame, which may return early: if a pause is already waiting for the camera,
    // that one becomes a focus pause.
    pauseForFocus = true;
    PauseGame();
}

void GameManager::StartGame()
{
    continueAdWatchedToEnd = false;
    StartCoroutine(StateControllRoutine());
    PlayTimeTracker::gameRunning = true;
}

void GameManager::GameFailState()
{
    state = GameState::Continue;
    DropPendingPause();
    if (cat)
    {
        if (cat->Slingshot())
            cat->Slingshot()->SetEnabled(false);
        if (cat->CatCollider())
            cat->CatCollider()->SetEnabled(false);
    }
    if (cameraScript)
        cameraScript->ShowFlash();
}

void GameManager::PauseGame()
{
    if (pausePending || state != GameState::Running)
        return;
    pausePending = true;
    MainMixerController::PauseSounds();
    pauseWait = StartCoroutine(WaitForCameraFinish());
}

// A pause the run outgrows goes in the frame the run leaves live play, not
// when the camera's move is over: its panel must not stay over the continue
// offer, nor the pause take effect later on a run continued meanwhile.
void GameManager::DropPendingPause()
{
    if (!pausePending)
        return;
    if (pauseWait)
        StopCoroutine(pauseWait);
    pauseWait = {};
    pausePending = false;
    pauseForFocus = false;
    MainMixerController::UnPauseSounds();
    PauseDropped.Invoke();
}

void GameManager::ResumeGame(float delay)
{
    StartCoroutine(DelayResume(delay));
}

bool GameManager::IsCameraWorking()
{
    // A missing camera counts as idle, so waits on it end at once.
    auto* camera = CameraScript();
    return camera && camera->IsWorking();
}

// The pause panel comes up with the pause itself, so that its answers
// (resume, finish) always meet a paused run and never one still moving.
engine::Routine GameManager::WaitForCameraFinish()
{
    co_await engine::WaitWhile(&IsCameraWorking);
    pauseWait = {};
    if (state != GameState::Running)
    {
        // Left live play by a way that did not say so: nothing to pause.
        DropPendingPause();
        co_return;
    }
    pausePending = false;
    const bool forFocus = pauseForFocus;
    pauseForFocus = false;
    Time::SetTimeScale(0.0f);
    state = GameState::Paused;
    if (forFocus && _GUIController)
        _GUIController->LostFocus();
    PauseTookEffect.Invoke();
}

engine::Routine GameManager::DelayResume(float delay)
{
    // A wait on game time would not end here, since a pause leaves the time scale at 0.
    co_await engine::WaitForSecondsRealtime(delay);
    state = GameState::Running;
    MainMixerController::UnPauseSounds();
    Time::SetTimeScale(1.0f);
}

engine::Routine GameManager::StateControllRoutine()
{
    state = GameState::Initializing;
    if (spawner)
        spawner->SetStage();
    if (cat)
        cat->SetCat();
    if (cameraScript)
        cameraScript->SetCameraForGameplay();
    if (templatesContainer && templatesContainer->scoreObject)
        templatesContainer->scoreObject->SetToZero();
    co_await engine::WaitWhile(&IsInitializing);

    // The running check: each pass is one stretch of live play. It ends on
    // any change, since a pause may already be answered (a resume, the end
    // of the run) in the frame after it took effect, before this routine has
    // looked; waiting for Paused itself would then wait for ever.
    while (state == GameState::Running)
    {
        if (gemCount)
            gemCount->gameObject().SetActive(true);
        co_await engine::WaitWhile(&IsRunning);

        if (state == GameState::Paused)
            co_await engine::WaitWhile(&IsStillPaused);
        if (state == GameState::Finished || state == GameState::FirstFinished)
        {
            // The camera's move must finish on game time before the run can end.
            if (IsCameraWorking())
                Time::SetTimeScale(1.0f);
            co_await engine::WaitWhile(&IsCameraWorking);
            TriggerTransitToMenuAfterPause.Invoke();
            break;
        }
        if (state == GameState::UnPausing)
        {
            StartCoroutine(DelayResume(UnpauseDelay));
            co_await engine::WaitWhile(&IsUnPausing);
        }

        if (state == GameState::Continue)
        {
            co_await engine::WaitWhile(&IsContinue);
            if (state == GameState::Finished)
                break;
            if (spawner)
                spawner->ResetForContinue();
        }
    }

    if (is_in_tutorial)
        FinishFirstGame();
    else
        FinishGame();
    co_await engine::NextFrame();
}

// Before the camera turns back: its turn asks the rate prompt, whose gate
// reads the stored total, so the run that crosses the gate counts at once.
void GameManager::StopRunPlayTime()
{
    PlayTimeTracker::gameRunning = false;
    SharedData::StoreTotalPlayTime();
}

void GameManager::HandleFinishGameSteps()
{
    if (ENGINE_CHECK(player))
        player->IncrementPlayedGames();
    state = GameState::FirstFinished;
    itemsManager->ResetItemsForNewGame();
}

void GameManager::FinishGame()
{
    StopRunPlayTime();
    if (cameraScript)
        cameraScript->SetCameraBackToMenu(false);
    HandleFinishGameSteps();
    ReportRunToServices();
    DisableSlingshot();
    HandleBestScore();
    if (ENGINE_CHECK(player))
        LeaderboardManager::ReportLeaderboardScore(player->CurrentScore());
    if (ENGINE_CHECK(player))
        player->ResetCurrentScore();
    usedContinue = false;
    continueAdWatchedToEnd = false;
}

void GameManager::FinishFirstGame()
{
    StopRunPlayTime();
    if (cameraScript)
        cameraScript->SetCameraBackToMenu(true);
    HandleFinishGameSteps();
    // Once per installation: the flag is saved only when the reward was really made due.
    if (!engine::PlayerPrefs::HasKey(GivenSpecialKey) && dailyRewardController)
    {
        dailyRewardController->makeAvailable();
        engine::PlayerPrefs::SetInt(GivenSpecialKey, 1);
    }
    ReportRunToServices();
    DisableSlingshot();
    if (ENGINE_CHECK(player))
        LeaderboardManager::ReportLeaderboardScore(player->CurrentScore());
    if (ENGINE_CHECK(player))
        player->ResetCurrentScore();
}

void GameManager::ReportRunToServices()
{
    if (SharedData::ShowTutorial() || !ENGINE_CHECK(player))
        return;
    if (auto* achievements = PurrflyAchievementsScript::Instance())
        achievements->OnGameEnd(player->CurrentScore());
}

void GameManager::DisableSlingshot()
{
    if (cat && cat->Slingshot())
        cat->Slingshot()->SetEnabled(false);
}

bool GameManager::IsNewBestScore(int score, int savedBest)
{
    // With 12 saved, 12 is no new best and 13 is. The test against 0 matters when the saved value
    // is negative: with -5 saved, a score of 0 still does not count.
    return score > savedBest && score > 0;
}

void GameManager::HandleBestScore()
{
    const int score = ENGINE_CHECK(player) ? player->CurrentScore() : 0;
    const bool isBestscore = IsNewBestScore(score, SharedData::BestScore());
    if (templatesContainer && templatesContainer->scoreObject)
        templatesContainer->scoreObject->ToggleBestScoreDisplay(isBestscore);
    if (isBestscore)
        SharedData::SetBestScore(score);
}

}  // namespace game
