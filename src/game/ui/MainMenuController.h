/*
 * Declares the menu component whose public methods answer the buttons and whose events tell
 * listeners about them. The two flags belong to one instance, while the splash canvas and the big
 * store routine's handle are static and so shared by all instances.
 */
#pragma once
// The main menu's buttons. While the tutorial spotlight points at the reward
// or the store button, the other buttons do nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
class Image;
}  // namespace engine

namespace game
{

class TutorialShaderScript;

class MainMenuController : public engine::Component
{
public:
    engine::Event<> SettingsCliked;
    engine::Event<> SkinsClicked;
    engine::Event<> PlayClicked;
    engine::Event<> RewardClicked;
    engine::Handle<engine::Image> CharacterOnButton;
    engine::Handle<engine::GameObject> canvasFakeSplash;
    engine::Handle<TutorialShaderScript> tutShaderScript;
    static inline engine::Handle<engine::GameObject> staticCanvasFakeSplash;
    // Set when Reward() schedules the store step; Skins() needs it before it starts the big store.
    bool rewardAlreadyBlocked = false;
    bool hasChangedToBigStore = false;
    static inline engine::RoutineHandle cor{};
    // Counted in real time, so a changed time scale does not stretch it.
    static constexpr float SwitchToStoreSeconds = 2.0f;

    bool allowTransition() const;
    void Play();
    void Settings();
    void Achievements();
    void Leaderboards();
    void Like();
    void Share();
    void Reward();
    void Skins();
    static void enableFakeSplash();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool tutShaderInRewardOrStore() const;
    bool SpotlightInReward() const;
    engine::Routine switchStateToStore();
};

}  // namespace game
