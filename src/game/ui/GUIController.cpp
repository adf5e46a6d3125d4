/*
 * Keeps a history of moves between panels and drives the panels' animators from it. A request
 * enters TriggerTransition, which sorts it by the object's name into a back or a forward move; a
 * forward move becomes a Transition record built from the per-panel tables, and that record later
 * drives the way back. The last record and currentActivePanel belong together, since a back move
 * reads the one and a forward move the other. Start lays down the first record, below which a back
 * move does not go. LostFocus and TakeDown change the same pair without asking for a slide.
 */
#include "game/ui/GUIController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/services/ConsentGdpr.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/DeactivateNavigationForTransit.h"
#include "game/ui/MainMenuController.h"

namespace game
{
namespace
{
using Transition = GUIController::Transition;
using Direction = Transition::Direction;
using ShowGemButton = Transition::ShowGemButton;
using SpotState = TutorialShaderScript::TUTORIAL_STATE;

bool Contains(const std::string& name, const char* part)
{
    return name.find(part) != std::string::npos;
}

// The match is case-sensitive and finds any part of the name. None of the ten panel names contains
// these parts; a new panel named with "No" in it would be taken for a back request and never be
// opened.
bool IsBackRequest(const std::string& name)
{
    return Contains(name, "back") || Contains(name, "Resume") || Contains(name, "No");
}

engine::Animator* AnimatorOf(engine::GameObject* panel)
{
    return panel ? panel->GetComponent<engine::Animator>() : nullptr;
}

// The start record has no previous panel, so no animator on that side.
void SetSlide(engine::Animator* animator, bool out, Direction direction)
{
    if (!animator)
        return;
    // These parameters only ask for the slide; the panel's animator states carry it out and act
    // when it ends.
    animator->SetBool("Out", out);
    animator->SetInteger("Direction", static_cast<int>(direction));
}
}  // namespace

// ---- the table of the ten panels -------------------------------------------

const std::map<std::string, bool> Transition::BackButtonOnPanelVisibilty = {
    {"Main_menu_panel", false},      {"Settings_panel", true},
    {"Skins_panel", true},           {"Shop_panel", true},
    {"Gameplay_panel", false},       {"Pause_panel", false},
    {"Confirm_Pop_Up_panel", false}, {"RateGame_panel", false},
    {"GDPR_panel", false},           {"Info_panel", true},
};

const std::map<std::string, bool> Transition::PointsOnPanelVisibilty = {
    {"Main_menu_panel", true},      {"Settings_panel", false}, {"Skins_panel", false},
    {"Shop_panel", false},          {"Gameplay_panel", true},  {"Pause_panel", true},
    {"Confirm_Pop_Up_panel", true}, {"RateGame_panel", false}, {"GDPR_panel", false},
    {"Info_panel", false},
};

const std::map<std::string, ShowGemButton> Transition::GemButtonOnPanelVisibility = {
    {"Main_menu_panel", ShowGemButton::Full},
    {"Settings_panel", ShowGemButton::No},
    {"Skins_panel", ShowGemButton::Full},
    {"Shop_panel", ShowGemButton::Shrunk},
    {"Gameplay_panel", ShowGemButton::Shrunk},
    {"Pause_panel", ShowGemButton::Shrunk},
    {"Confirm_Pop_Up_panel", ShowGemButton::Shrunk},
    {"RateGame_panel", ShowGemButton::No},
    {"GDPR_panel", ShowGemButton::No},
    {"Info_panel", ShowGemButton::No},
};

// Make looks a name up here first and then reads the other three tables with at(), which throws on
// a missing key. A new panel therefore needs a row in all four tables.
const std::map<std::string, Direction> Transition::PanelSlideInDirection = {
    {"Main_menu_panel", Direction::Right},
    {"Settings_panel", Direction::Up},
    {"Skins_panel", Direction::Down},
    {"Shop_panel", Direction::Down},
    {"Gameplay_panel", Direction::Left},
    {"Pause_panel", Direction::Left},
    {"Confirm_Pop_Up_panel", Direction::Right},
    {"RateGame_panel", Direction::Right},
    {"GDPR_panel", Direction::Left},
    {"Info_panel", Direction::Down},
};

// TransitOut reads this with at(), so each Direction needs an entry.
const std::map<Direction, Direction> Transition::ReverseDirection = {
    {Direction::Up, Direction::Down},
    {Direction::Right, Direction::Left},
    {Direction::Down, Direction::Up},
    {Direction::Left, Direction::Right},
};

// The target's name picks the row; the previous panel only adds its handle and animator. A null
// previous panel gives a start record.
std::optional<Transition> Transition::Make(engine::GameObject* previous,
                                           engine::GameObject& current)
{
    const std::string& name = current.name();
    const auto direction = PanelSlideInDirection.find(name);
    if (direction == PanelSlideInDirection.end())
    {
        engine::Log::Error("GUIController: no panel named \"" + name + "\"; the move is abandoned");
        return std::nullopt;
    }
    Transition record;
    record.previousPanel = previous;
    record.currentPanel = &current;
    record.showBackbutton = BackButtonOnPanelVisibilty.at(name);
    record.showPoints = PointsOnPanelVisibilty.at(name);
    record.showGemButton = GemButtonOnPanelVisibility.at(name);
    record.NextPanelSlideInDirection = direction->second;
    record.previousPanelAnimator = AnimatorOf(previous);
    record.currentPanelAnimator = AnimatorOf(&current);
    return record;
}

std::optional<Transition> Transition::MakeStart(engine::GameObject& current)
{
    return Make(nullptr, current);
}

// Both panels get the same direction, that of the target's row. The old panel is not switched off
// here: DisactivateSelf does that when its slide-out state is left with "Out" still set.
void Transition::TransitIn() const
{
    const Direction d = NextPanelSlideInDirection;
    SetSlide(previousPanelAnimator.Get(), true, d);
    if (ENGINE_CHECK(currentPanel))
        currentPanel->SetActive(true);
    SetSlide(currentPanelAnimator.Get(), false, d);
}

// The two panels swap roles and both take the reverse direction. Settings opened from the main
// menu came in with Up, so on the way back Settings goes out and the menu comes in with Down.
void Transition::TransitOut() const
{
    const Direction r = ReverseDirection.at(NextPanelSlideInDirection);
    SetSlide(currentPanelAnimator.Get(), true, r);
    // Null for a start record (the one a first run's start pushes last).
    if (previousPanel)
        previousPanel->SetActive(true);
    SetSlide(previousPanelAnimator.Get(), false, r);
}

// ---- start -----------------------------------------------------------------

void GUIController::Start()
{
    engine::Input::SetMultiTouchEnabled(false);
    // Comes before the start panel is chosen, because it leaves the panels it touches switched
    // off.
    Prebake();
    SetVisible(pointsGroupAnimator.Get(), true);
    // In the guided run the preloading panel stays up here; StartWithConsent, initialTransit or
    // the first TriggerTransition takes it down.
    if (!GameManager::is_in_tutorial && ENGINE_CHECK(preloadingPanel))
        preloadingPanel->SetActive(false);
    // A preference that was never stored reads 0, so a first launch goes to the consent panel.
    if (engine::PlayerPrefs::GetInt(SharedData::ASKED_FOR_AD_CONSENT, 0) != 0)
        StartWithMainMenu();
    else
        StartWithConsent();
}

// Each panel runs its own creation work once before it is first shown.
void GUIController::Prebake()
{
    std::vector<engine::GameObject*> panels;
    // The panels are gathered first and switched afterwards, so the code that runs when a panel is
    // switched on cannot disturb this walk over the children.
    for (engine::Transform* child : transform().children())
    {
        const std::string& name = child->gameObject().name();
        // The main menu and consent panels are left out, as the two start methods set their state.
        if (Contains(name, "panel") && name != MainMenuPanelName && name != GdprPanelName)
            panels.push_back(&child->gameObject());
    }
    for (engine::GameObject* panel : panels)
    {
        panel->SetActive(true);
        panel->SetActive(false);
    }
}

engine::GameObject* GUIController::MainMenuObject() const
{
    return ENGINE_CHECK(MainMenu) ? &MainMenu->gameObject() : nullptr;
}

engine::GameObject* GUIController::ConsentObject() const
{
    return ENGINE_CHECK(ConsentGdpr) ? &ConsentGdpr->gameObject() : nullptr;
}

void GUIController::StartWithMainMenu()
{
    // Each accessor checks its link: a null here was reported there.
    engine::GameObject* menu = MainMenuObject();
    if (!menu)
        return;
    // The menu is only recorded as active, not switched on, so it has to be on in the scene
    // already.
    currentActivePanel = menu;
    if (engine::GameObject* consent = ConsentObject())
        consent->SetActive(false);
    navigationHistory.clear();
    if (auto record = Transition::MakeStart(*menu))
        navigationHistory.push_back(*record);
}

void GUIController::StartWithConsent()
{
    engine::GameObject* consent = ConsentObject();
    if (!consent)
        return;
    consent->SetActive(true);
    currentActivePanel = consent;
    // The question is read first, also when the guided run waits behind it.
    if (ENGINE_CHECK(preloadingPanel))
        preloadingPanel->SetActive(false);
    if (engine::GameObject* menu = MainMenuObject())
        menu->SetActive(false);
    navigationHistory.clear();
    if (auto record = Transition::MakeStart(*consent))
        navigationHistory.push_back(*record);
    // The same values as the consent panel's rows in the tables; the score group that Start has
    // just shown is hidden again.
    SetVisible(backButtonAnimationController.Get(), false);
    SetVisible(pointsGroupAnimator.Get(), false);
    SetGemButton(ShowGemButton::No);
}

void GUIController::initialTransit()
{
    if (ENGINE_CHECK(canvasGems))
        canvasGems->SetActive(true);
    engine::GameObject* menu = MainMenuObject();
    if (menu)
    {
        // Must come before TriggerTransition, which takes the active panel as the one to slide
        // out: the record then leads from the menu to the gameplay object, not from the consent
        // panel.
        currentActivePanel = menu;
        menu->SetActive(true);
    }
    if (ENGINE_CHECK(currentPanelAnimator))
    {
        currentPanelAnimator->SetBool("Out", true);
        currentPanelAnimator->SetBool("instant", true);
    }
    if (ENGINE_CHECK(preloadingPanel))
        preloadingPanel->SetActive(false);
    TriggerTransition(gameplayObject.Get());
    // The move above slides out the menu, not the consent panel, so that one is switched off by
    // hand.
    if (engine::GameObject* consent = ConsentObject())
        consent->SetActive(false);
    // This start record goes on top of the one the move has pushed, so a pause opened next returns
    // to a record with no previous panel.
    if (currentActivePanel)
        if (auto record = Transition::MakeStart(*currentActivePanel))
            navigationHistory.push_back(*record);
}

// ---- moves -----------------------------------------------------------------

void GUIController::TriggerTransition(engine::GameObject* transitionTo)
{
    if (!ENGINE_CHECK(transitionTo))
        return;
    // A copy: a move may rename nothing, but the object may go away with its scene.
    const std::string name = transitionTo->name();
    if (ENGINE_CHECK(preloadingPanel))
        preloadingPanel->SetActive(false);
    // Set from the name alone, before any move, so it holds even when the move is then refused or
    // abandoned.
    if (Contains(name, "Main_menu"))
        SetGemButton(ShowGemButton::Full);
    else if (Contains(name, "Gameplay"))
        SetGemButton(ShowGemButton::Shrunk);

    // The tutorial test comes first because TutorialRefusesShop can also dismiss the spotlight; it
    // must run only for a shop request in the guided run.
    if (Contains(name, "Shop") && GameManager::is_in_tutorial && TutorialRefusesShop())
        return;

    // The device back key is routed by BackKey to the screen's own back
    // control; a forward move asked in the same frame stays a forward move.
    if (IsBackRequest(name))
        BackMove();
    else if (!(Contains(name, "Shop") && transitionTo == currentActivePanel))
        ForwardMove(*transitionTo, name);

    // Done after the move, which still needs the old active panel to slide out. The history then
    // holds only the menu's start record, so a back request there does nothing.
    if (Contains(name, "Main_menu"))
        ResetHistoryToMainMenu();
    else if (Contains(name, "Gameplay"))
        SetGemButton(ShowGemButton::Shrunk);

    // Only names with "back" count here, not "Resume" or "No". The flag is static, so it outlives
    // this controller, and it is cleared at once so that one request starts one sign-in.
    if (Contains(name, "back") && needsAchievementsAfterBack)
    {
        StartCoroutine(delayedLogin());
        needsAchievementsAfterBack = false;
    }
}

// The spotlight guides the shop move while it points at the reward or the store.
bool GUIController::TutorialRefusesShop() const
{
    TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
    if (!spotlight)
        return false;
    if (spotlight->state == SpotState::BUY || spotlight->state == SpotState::PREVIEW)
        spotlight->DismissByFade();
    // Read again after the possible fade, which may have changed the state.
    const SpotState s = spotlight->state;
    return s == SpotState::REWARD || s == SpotState::TRANSITION_REWARD_STORE ||
           s == SpotState::STORE || s == SpotState::TRANSITION_STORE_STORE_BIG;
}

void GUIController::DismissSpotlightOnBack()
{
    TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
    if (!spotlight)
        return;
    if (spotlight->state == SpotState::BUY || spotlight->state == SpotState::PREVIEW)
        spotlight->DismissByFade();
    else
        spotlight->state = SpotState::NOTHING;
}

// Replays the top record in reverse, then lets the record below it say what is shown. With the
// menu's start record and menu to Settings in the history, Settings slides out, the start record
// remains and the menu is active again.
void GUIController::BackMove()
{
    // The start record has no previous panel: a back move from it is ignored.
    if (navigationHistory.size() < 2)
        return;
    // Out of the spotlight's menu and shop only: resuming a paused run (by
    // the button, the back key or after a focus loss) is a back move too,
    // and leaves the guided run and the tour to come where they were.
    if (GameManager::State() == GameState::Menu)
    {
        DismissSpotlightOnBack();
        SharedData::SetShowTutorial(false);
    }
    const Transition top = navigationHistory.back();
    top.TransitOut();
    navigationHistory.pop_back();
    // The size check above guarantees that a record is left here.
    const Transition& now = navigationHistory.back();
    ApplyVisibility(now);
    currentActivePanel = now.currentPanel;
}

void GUIController::ForwardMove(engine::GameObject& transitionTo, const std::string& name)
{
    (void)name;
    // Built while currentActivePanel is still the old panel, since that becomes the record's
    // previous one. An unknown name returns with the history and the active panel unchanged.
    auto record = Transition::Make(currentActivePanel.Get(), transitionTo);
    if (!record)
        return;
    navigationHistory.push_back(*record);
    record->TransitIn();
    ApplyVisibility(*record);
    currentActivePanel = &transitionTo;
}

void GUIController::ResetHistoryToMainMenu()
{
    navigationHistory.clear();
    engine::GameObject* menu = nullptr;
    // The scene is searched first; the MainMenu link is only the fallback.
    if (auto* found = engine::FindObjectOfType<MainMenuController>(true))
        menu = &found->gameObject();
    if (!menu)
        menu = MainMenuObject();
    if (!menu)
        return;
    currentActivePanel = menu;
    if (auto record = Transition::MakeStart(*menu))
        navigationHistory.push_back(*record);
    SetGemButton(ShowGemButton::Full);
}

// Takes the record now on top: after a back move that is the one of the panel returned to, not of
// the panel left.
void GUIController::ApplyVisibility(const Transition& record)
{
    SetVisible(backButtonAnimationController.Get(), record.showBackbutton);
    SetVisible(pointsGroupAnimator.Get(), record.showPoints);
    // The table's counter mode is applied on every move, so the settings and
    // information screens hide the counter and the shop shrinks it.
    SetGemButton(record.showGemButton);
}

void GUIController::LostFocus()
{
    // With the pause panel already active nothing happens, so repeated focus losses do not stack
    // up records.
    if (!ENGINE_CHECK(PausePanel) || PausePanel == currentActivePanel)
        return;
    if (ENGINE_CHECK(currentActivePanel))
        currentActivePanel->SetActive(false);
    PausePanel->SetActive(true);
    if (auto record = Transition::Make(currentActivePanel.Get(), *PausePanel))
    {
        // Pushed without TransitIn, as the panels were switched directly. Resuming is still an
        // ordinary back move: it slides the pause panel out, and switches the covered panel on and
        // slides it in.
        navigationHistory.push_back(*record);
        ApplyVisibility(*record);
    }
    currentActivePanel = PausePanel;
    // A panel switched off mid-slide never ends its slide.
    if (!DeactivateNavigationForTransit::AnyPanelSliding(*this, nullptr))
        ActivateButtons();
}

void GUIController::TakeDown(engine::GameObject& panel)
{
    // Only the active panel can be taken down, and only with a record beneath it to return to.
    if (currentActivePanel != &panel || navigationHistory.size() < 2)
        return;
    navigationHistory.pop_back();
    const Transition& now = navigationHistory.back();
    // Before the switch-off, because StopSlide resets the animator only while the panel is active
    // in the hierarchy.
    StopSlide(panel);
    panel.SetActive(false);
    if (now.currentPanel)
    {
        // The covered panel may still be sliding out; this stops that slide from switching it off
        // later.
        StopSlide(*now.currentPanel);
        // Switched on again, its animator starts over from its shown state.
        now.currentPanel->SetActive(true);
    }
    ApplyVisibility(now);
    currentActivePanel = now.currentPanel;
    // A slide cut short never ends: its blocker would stay up.
    if (!DeactivateNavigationForTransit::AnyPanelSliding(*this, nullptr))
        ActivateButtons();
}

// The panel rests in its place: a slide under way stops where it is and
// the panel is put at its resting spot.
void GUIController::StopSlide(engine::GameObject& panel)
{
    if (auto* animator = AnimatorOf(&panel); animator && panel.activeInHierarchy())
    {
        // Cleared before Play: if a slide-out state is left with "Out" still set, DisactivateSelf
        // switches the panel off.
        animator->SetBool("Out", false);
        // Zero is no Direction value and means that no slide is asked. AnyPanelSliding would
        // otherwise go on counting this panel and the tap blocker would stay up.
        animator->SetInteger("Direction", 0);
        animator->Play("Shown");
    }
    // Done for an inactive panel too, which may have been switched off halfway through a slide.
    if (auto* rect = panel.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0.0f, 0.0f});
}

// ---- small operations ------------------------------------------------------

void GUIController::DeactivateButtons()
{
    if (ENGINE_CHECK(RaycastBlocker))
        RaycastBlocker->SetActive(true);
}

void GUIController::ActivateButtons()
{
    if (ENGINE_CHECK(RaycastBlocker))
        RaycastBlocker->SetActive(false);
}

void GUIController::ShowBackButton()
{
    SetVisible(backButtonAnimationController.Get(), true);
}

void GUIController::HideBackButton()
{
    SetVisible(backButtonAnimationController.Get(), false);
}

void GUIController::TriggerUnsufficientGemsAnim()
{
    if (ENGINE_CHECK(gemButtonAnimationController))
        gemButtonAnimationController->SetTrigger("InsufficientGems");
    // Raised even when the counter's animator is missing.
    InsufficientGems.Invoke();
}

engine::Routine GUIController::delayedLogin()
{
    // Counts real time, so the wait also ends while game time is stopped.
    co_await engine::WaitForSecondsRealtime(DelayedLoginSeconds);
    engine::Log::Info("GUIController: achievements sign-in again after the tutorial");
    if (auto* achievements = PurrflyAchievementsScript::Instance())
        achievements->BeginSignIn();
}

void GUIController::SetGemButton(ShowGemButton mode)
{
    // The diamond counter's "Visible" is an integer with three modes, unlike the boolean of the
    // same name that SetVisible writes, so the two setters cannot stand in for each other.
    if (ENGINE_CHECK(gemButtonAnimationController))
        gemButtonAnimationController->SetInteger("Visible", static_cast<int>(mode));
}

void GUIController::SetVisible(engine::Animator* animator, bool visible)
{
    if (ENGINE_CHECK(animator))
        animator->SetBool("Visible", visible);
}

}  // namespace game
