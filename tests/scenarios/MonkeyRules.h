#pragma once
// What must hold between any two steps of play, whatever was tapped: the
// state, the time scale and the panel on top agree, no offer outlives its
// run, a run is never live without its cat, diamonds never go negative, no
// passing state (a run starting, resuming or ending) lasts, and no resting
// screen's way on (pause, resume, the offer's No, Play) stays without taps.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/scene/Harness.h"
#include "game/ui/GUIController.h"
#include "game/ui/ScreensDump.h"

namespace monkey
{

class Rules
{
public:
    // Empty when everything agrees, else what does not.
    std::string Check()
    {
        const nlohmann::json screens = game::DumpScreens();
        top_ = screens["activePanel"];
        offer_ = screens["continueOfferShown"];
        ad_ = screens["adShowing"];
        state_ = game::GameManager::State();
        scale_ = engine::Time::timeScale();
        const game::GameManager* manager = game::GameManager::Instance();
        pending_ = manager && manager->PausePending();
        std::string why = Diamonds();
        if (why.empty())
            why = StateAndScreen();
        if (why.empty())
            why = Lasting();
        if (why.empty())
            why = StrayPanel();
        if (why.empty())
            why = WayOn();
        return why.empty() ? why : why + Describe();
    }

    // Tells of the last Check, not of the present moment; before the first one it shows the member
    // defaults.
    std::string Describe() const
    {
        return " (state " + std::string(game::GameStateName(state_)) + ", time scale " +
               std::to_string(scale_) + ", top " + top_ + (offer_ ? ", offer up" : "") +
               (ad_ ? ", video playing" : "") + ")";
    }

private:
    using S = game::GameState;
    bool pending_ = false;

    static std::string Diamonds()
    {
        const game::Player* player = game::GameManager::Player();
        if (game::SharedData::Diamonds() < 0 || (player && player->Diamonds() < 0))
            return "diamonds below zero";

        return "";
    }

    bool TopIs(const char* name) const { return top_ == name; }
    bool RunPanels() const
    {
        return TopIs(game::GUIController::GameplayPanelName) ||
               TopIs(game::GUIController::PausePanelName) ||
               TopIs(game::GUIController::ConfirmPanelName);
    }

    std::string StateAndScreen() const
    {
        using G = game::GUIController;
        if (offer_ && state_ != S::Continue)
            return "a continue offer outside Continue";
        // A pause asked during the camera's move shows its panel at once
        // and takes effect when the move ends.
        const bool waitingPause = pending_ && state_ == S::Running && TopIs(G::PausePanelName);
        if (TopIs(G::PausePanelName) && state_ != S::Paused && !waitingPause)
            return "the pause panel over a run that is not paused";
        switch (state_)
        {
            case S::Running:
                if (scale_ != 1.0f || !(TopIs(G::GameplayPanelName) || waitingPause))
                    return "a live run without its time or its screen";
                if (!CatShown())
                    return "a live run without its cat";
                return "";
            case S::Paused:
                if (scale_ != 0.0f || !(TopIs(G::PausePanelName) || TopIs(G::ConfirmPanelName)))
                    return "a pause without stopped time or its panel";
                return "";
            case S::UnPausing:
            case S::Initializing:
                if (!TopIs(G::GameplayPanelName))
                    return "a run starting or resuming under another screen";
                return "";
            case S::Continue:
                if (!(TopIs(G::GameplayPanelName) || TopIs(G::ShopPanelName)))
                    return "a run waiting on its offer under another screen";
                return "";
            case S::Menu:
                if (scale_ != 0.0f || RunPanels())
                    return "the menu state with running time or a run's screen";
                return "";
            default:
                return "";
        }
    }

    static bool CatShown()
    {
        const game::Cat* cat = game::GameManager::Cat();
        return cat && cat->gameObject().activeInHierarchy();
    }

    // States a run only passes through, and a run waiting on an offer that
    // is not up: none may last.
    std::string Lasting()
    {
        // A pause waiting for the camera's move, as well: one that lasts is
        // the old freeze.
        const bool passing = pending_ || state_ == S::Initializing || state_ == S::UnPausing ||
                             state_ == S::Finished || state_ == S::FirstFinished ||
                             (state_ == S::Continue &&
                              TopIs(game::GUIController::GameplayPanelName) && !offer_ && !ad_);
        const double now = engine::Time::unscaledTimeAsDouble();
        if (!passing || state_ != since_.state)
            since_ = {state_, now};
        if (passing && now - since_.at > kPassingSeconds)
            return "stuck in a passing state for " + std::to_string(now - since_.at) + " s";
        return "";
    }

    // Once every slide is over, the panel on top is the only one shown.
    std::string StrayPanel() const
    {
        // No verdict while the blocker is up, as two panels may then be shown at once.
        if (game::Harness::FindActive("RaycastBlocker"))
            return "";
        auto* gui = engine::FindObjectOfType<game::GUIController>();
        if (!gui || !gui->currentActivePanel)  // a scene that has not started yet
            return "";
        // Looks at direct children only, and takes for panels those with `_panel` somewhere in
        // their name.
        for (engine::Transform* child : gui->transform().children())
        {
            engine::GameObject& panel = child->gameObject();
            const bool isPanel = panel.name().find("_panel") != std::string::npos;
            if (isPanel && panel.activeInHierarchy() && &panel != gui->currentActivePanel &&
                !Sliding(panel))
                return "panel " + panel.name() + " shown but not on top";
        }
        return "";
    }

    // A panel without an animator counts as standing still, so it gets no excuse for being shown.
    static bool Sliding(engine::GameObject& panel)
    {
        const auto* animator = panel.GetComponent<engine::Animator>();
        return animator && animator->GetInteger("Direction") != 0;
    }

    // `name` is up and takes a tap: on screen, interactable, not blocked.
    static bool Acts(const char* name)
    {
        engine::GameObject* object = game::Harness::FindActive(name);
        if (!object || game::Harness::FindActive("RaycastBlocker") ||
            game::Harness::FindActive("PreloadingPanel"))
            return false;
        const auto* button = object->GetComponent<engine::Button>();
        return button && button->IsInteractable();
    }

    // The control each resting screen is left by, when it does not act.
    const char* WayOnLacking() const
    {
        using G = game::GUIController;
        if (state_ == S::Running && TopIs(G::GameplayPanelName) && !pending_)
            return Acts("PauseButton") ? nullptr : "PauseButton";
        if (state_ == S::Paused && TopIs(G::PausePanelName))
            return Acts("ResumeButton") ? nullptr : "ResumeButton";
        if (state_ == S::Continue && offer_ && !ad_ && TopIs(G::GameplayPanelName))
            return Acts("ContinueDeclineButton") ? nullptr : "ContinueDeclineButton";
        // The first session's menu guides with its spotlight instead.
        if (state_ == S::Menu && TopIs(G::MainMenuPanelName) && !game::GameManager::is_in_tutorial)
            return Acts("PlayButton") ? nullptr : "PlayButton";
        return nullptr;
    }

    // A screen's way on may be held for a slide or a pop, never for long.
    std::string WayOn()
    {
        const char* lacking = WayOnLacking();
        const std::string what = lacking ? lacking : "";
        const double now = engine::Time::unscaledTimeAsDouble();
        if (what != lackingSince_.what)
            lackingSince_ = {what, now};
        if (lacking && now - lackingSince_.at > kPassingSeconds)
            return "no way on: " + what + " takes no tap for " +
                   std::to_string(now - lackingSince_.at) + " s";
        return "";
    }

    static constexpr double kPassingSeconds = 4.0;
    struct Since
    {
        // Menu is not a passing state, so the first call replaces this default and time is never
        // counted from 0.
        S state = S::Menu;
        double at = 0.0;
    };
    Since since_;
    struct Lacking
    {
        std::string what;
        double at = 0.0;
    };
    Lacking lackingSince_;
    std::string top_;
    bool offer_ = false;
    bool ad_ = false;
    S state_ = S::Menu;
    float scale_ = 0.0f;
};

}  // namespace monkey
