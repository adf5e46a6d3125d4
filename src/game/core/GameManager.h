#pragma once
// Owns the life of a run. Other components write the state (the camera, the
// lose area, the continue offer, the pause panel, the video callbacks); the
// state routine only waits for it to change and reacts. Every other part of
// the game reaches the scene's main components through the static accessors
// here, which return null while that component is absent: each is held by a
// Handle, so none outlives its object across a scene reload.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/GameState.h"

namespace game
{

class Cat;
class CameraScript;
class Spawner;
class IController;
class ItemsManager;
class Player;
class TemplatesContainer;
class GemCount;
class Parallax;
class PointsController;
class GUIController;
class DailyRewardController;

class GameManager : public engine::Component
{
public:
    using GameState = game::GameState;

    GameManager();
    ~GameManager() override;

    engine::Event<> TryShowRateThisGame;
    engine::Event<> ContinuePrompt;
    engine::Event<> TriggerTransitToMenuAfterPause;
    // A pause has taken effect (state Paused, time stopped): the pause
    // panel's answers act from now on. A pause asked during a camera move
    // shows its panel at the tap; one from a focus loss shows it now.
    engine::Event<> PauseTookEffect;
    // A pause still waiting came to nothing: the run left live play (a fall,
    // its end) before the pause could take effect. Raised in that frame.
    engine::Event<> PauseDropped;
    bool usedContinue = false;
    bool continueAdWatchedToEnd = false;
    engine::Handle<game::PointsController> pointsController;
    engine::Handle<game::GUIController> _GUIController;
    static constexpr int TargetFrameRate = 60;
    // Real seconds from the pause panel's Resume to live play.
    static constexpr float UnpauseDelay = 0.75f;
    // Saved once the tutorial's reward was made due (once per installation).
    static constexpr const char* GivenSpecialKey = "givenSpecial";
    static inline bool is_in_tutorial = false;
    engine::Handle<game::DailyRewardController> dailyRewardController;

    static GameManager* Instance() { return instance.Get(); }
    static GameState State();
    static void SetState(GameState value);
    static game::Cat* Cat();
    static void SetCat(game::Cat* value);
    static game::PointsController* PointsController();
    static game::GUIController* GUIController();
    static game::CameraScript* CameraScript();
    static game::Spawner* Spawner();
    static game::IController* Controller();
    static game::TemplatesContainer* TemplatesContainer();
    static game::ItemsManager* ItemsManager();
    static game::Player* Player();
    static game::GemCount* GemCount();
    static game::Parallax* Parallax();

    void StartGame();
    void GameFailState();
    // Pauses live play only; a pause asked while one waits for the camera is
    // that same pause.
    void PauseGame();
    // A pause was asked and waits for the camera's move to end.
    bool PausePending() const { return pausePending; }
    void ResumeGame(float delay);
    void FinishGame();
    void FinishFirstGame();

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // A run's score beats the saved best: above it and above 0.
    static bool IsNewBestScore(int score, int savedBest);
    // Lets tests and tools choose the input implementation.
    void SetController(std::unique_ptr<IController> value);

private:
    static inline engine::Handle<GameManager> instance;
    static inline engine::Handle<game::Cat> cat;

    static bool IsCameraWorking();
    engine::Routine StateControllRoutine();
    engine::Routine WaitForCameraFinish();
    void DropPendingPause();
    engine::Routine DelayResume(float delay);
    void StopRunPlayTime();
    void HandleFinishGameSteps();
    void HandleBestScore();
    void DisableSlingshot();
    void ReportRunToServices();
    void FindSceneParts();

    GameState state = GameState::Menu;
    bool pausePending = false;
    engine::RoutineHandle pauseWait;
    // The pending pause came from focus loss: the pause panel replaces the
    // screen at once instead of sliding in.
    bool pauseForFocus = false;
    // Focus went while the run was starting or resuming, and has not come back.
    bool pauseWhenLive = false;
    engine::Handle<game::CameraScript> cameraScript;
    engine::Handle<game::Spawner> spawner;
    engine::Handle<game::TemplatesContainer> templatesContainer;
    std::unique_ptr<IController> controller;
    std::unique_ptr<game::ItemsManager> itemsManager;
    engine::Handle<game::Player> player;
    engine::Handle<game::GemCount> gemCount;
    engine::Handle<game::Parallax> parallax;
};

}  // namespace game
