#pragma once
// Owns every move between the panels of the game's canvas: exactly one panel
// is active; a move slides the old one out and the new one in, and a back
// move replays the last move in reverse from the navigation history. Buttons
// reach it through TriggerTransition: an object whose name contains "back",
// "Resume" or "No" asks for a back move, any other object is the panel to go
// to. It also decides per panel whether the back button and the score group
// show, sets the diamond counter's mode, puts up the consent panel or the
// main menu at start and the pause panel when the app loses focus, and
// blocks taps while a slide runs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class GameObject;
}  // namespace engine

namespace game
{

class MainMenuController;
class ConsentGdpr;

class GUIController : public engine::Component
{
public:
    // One move between two panels (or the start record of the first one),
    // with what the target panel's row of the table says.
    class Transition
    {
    public:
        enum class Direction : int
        {
            Up = 1,
            Right = 2,
            Down = 3,
            Left = 4
        };
        // The diamond counter's integer "Visible".
        enum class ShowGemButton : int
        {
            Full = 0,
            Shrunk = 1,
            No = 2
        };

        static const std::map<std::string, bool> BackButtonOnPanelVisibilty;
        static const std::map<std::string, bool> PointsOnPanelVisibilty;
        static const std::map<std::string, ShowGemButton> GemButtonOnPanelVisibility;
        static const std::map<std::string, Direction> PanelSlideInDirection;
        static const std::map<Direction, Direction> ReverseDirection;

        // Empty when the panel's name is not one of the ten.
        static std::optional<Transition> Make(engine::GameObject* previous,
                                              engine::GameObject& current);
        static std::optional<Transition> MakeStart(engine::GameObject& current);

        void TransitIn() const;
        void TransitOut() const;

        engine::Handle<engine::GameObject> previousPanel;
        engine::Handle<engine::GameObject> currentPanel;
        bool showBackbutton = false;
        bool showPoints = false;
        ShowGemButton showGemButton = ShowGemButton::Full;
        Direction NextPanelSlideInDirection = Direction::Right;
        engine::Handle<engine::Animator> previousPanelAnimator;
        engine::Handle<engine::Animator> currentPanelAnimator;
    };

    static constexpr const char* MainMenuPanelName = "Main_menu_panel";
    static constexpr const char* SettingsPanelName = "Settings_panel";
    static constexpr const char* SkinsPanelName = "Skins_panel";
    static constexpr const char* ShopPanelName = "Shop_panel";
    static constexpr const char* GameplayPanelName = "Gameplay_panel";
    static constexpr const char* PausePanelName = "Pause_panel";
    static constexpr const char* ConfirmPanelName = "Confirm_Pop_Up_panel";
    static constexpr const char* RateGamePanelName = "RateGame_panel";
    static constexpr const char* GdprPanelName = "GDPR_panel";
    static constexpr const char* InfoPanelName = "Info_panel";
    static constexpr float DelayedLoginSeconds = 1.5f;

    // Everything below is held by handle: the history and the panels outlive
    // a frame, and a reload or a destruction must leave them reading null,
    // not freed memory.
    std::vector<Transition> navigationHistory;
    engine::Handle<engine::GameObject> currentActivePanel;
    engine::Handle<engine::Animator> backButtonAnimationController;
    engine::Handle<engine::Animator> gemButtonAnimationController;
    engine::Handle<engine::Animator> pointsGroupAnimator;
    engine::Handle<engine::GameObject> gemButton;
    engine::Handle<engine::GameObject> PausePanel;
    engine::Event<> InsufficientGems;
    engine::Handle<engine::GameObject> RaycastBlocker;
    engine::Handle<MainMenuController> MainMenu;
    engine::Handle<game::ConsentGdpr> ConsentGdpr;
    engine::Handle<engine::Animator> currentPanelAnimator;
    engine::Handle<engine::GameObject> gameplayObject;
    engine::Handle<engine::GameObject> canvasGems;
    engine::Handle<engine::GameObject> preloadingPanel;
    // The object the device back key stands for on panels with a back button.
    engine::Handle<engine::GameObject> backKeyObject;
    static inline bool needsAchievementsAfterBack = false;

    void TriggerTransition(engine::GameObject* transitionTo);
    void initialTransit();
    void LostFocus();
    // Takes `panel`, when it is on top, off at once, with no slide, and puts
    // the panel it covered back in its place: for a panel whose reason went
    // (a pause the run outgrew) while something else comes up over the run.
    void TakeDown(engine::GameObject& panel);
    // Taps off: the blocker is up.
    void DeactivateButtons();
    // Taps on again.
    void ActivateButtons();
    void ShowBackButton();
    void HideBackButton();
    void TriggerUnsufficientGemsAnim();
    engine::Routine delayedLogin();

    // For the state dump and tests.
    int historyDepth() const { return static_cast<int>(navigationHistory.size()); }

    void Start() override;

private:
    void Prebake();
    void StartWithMainMenu();
    void StartWithConsent();
    engine::GameObject* MainMenuObject() const;
    engine::GameObject* ConsentObject() const;
    bool TutorialRefusesShop() const;
    void DismissSpotlightOnBack();
    void BackMove();
    void ForwardMove(engine::GameObject& transitionTo, const std::string& name);
    void ResetHistoryToMainMenu();
    void ApplyVisibility(const Transition& record);
    void SetGemButton(Transition::ShowGemButton mode);
    void SetVisible(engine::Animator* animator, bool visible);
    static void StopSlide(engine::GameObject& panel);
};

}  // namespace game
