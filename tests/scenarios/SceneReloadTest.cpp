// Leaving a run through the pause panel's Menu reloads the game scene. Every
// object of the old scene goes; nothing of the new scene may keep a reference
// into it. Played in the real scene, headless, through the buttons a player
// taps: a run, Pause, Menu, and the next run paused and resumed, three times.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ScreensRealScene.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/scene/Harness.h"
#include "game/ui/ScreensDump.h"

namespace
{

struct ReloadCase
{
    const char* name;
    bool pastTutorial;  // else a fresh installation: the consent, then the tutorial's run
};

class SceneReload : public screens_real::RealScene, public ::testing::WithParamInterface<ReloadCase>
{
protected:
    void SetUp() override
    {
        NewData(std::string("reload-") + GetParam().name, GetParam().pastTutorial);
        Launch();
    }
    static bool InMenu()
    {
        return State() == "Menu" && Panel() == "Main_menu_panel" && Shown("PlayButton");
    }
    static bool InRun()
    {
        return State() == "Running" && Panel() == "Gameplay_panel" && Shown("PauseButton");
    }
    bool WaitFor(const std::string& state, const std::string& panel, const char* button)
    {
        return harness_->RunUntil(
            [&] { return State() == state && Panel() == panel && Shown(button); }, 20.0f);
    }
    // As a player would: a moment after the panel is up, when its buttons have popped in.
    void Tap(const char* name)
    {
        harness_->RunSeconds(1.0f);
        std::string error;
        ASSERT_TRUE(harness_->Tap(name, &error)) << error;
    }

    // From the menu (or the consent card of a fresh installation) into a run.
    void StartRun()
    {
        if (GetParam().pastTutorial)
        {
            ASSERT_TRUE(WaitFor("Menu", "Main_menu_panel", "PlayButton")) << harness_->Dump();
            Tap("PlayButton");
        }
        else
        {
            ASSERT_TRUE(WaitFor("Menu", "GDPR_panel", "ConsentAgreeButton")) << harness_->Dump();
            Tap("ConsentAgreeButton");
        }
        ASSERT_TRUE(WaitFor("Running", "Gameplay_panel", "PauseButton")) << harness_->Dump();
    }
};

TEST_P(SceneReload, TheRunAfterAPausesMenuPausesAndResumesWithTheNewScenesPanel)
{
    ASSERT_NO_FATAL_FAILURE(StartRun());
    for (int reload = 1; reload <= 3; ++reload)
    {
        SCOPED_TRACE("reload " + std::to_string(reload));
        Tap("PauseButton");
        ASSERT_TRUE(WaitFor("Paused", "Pause_panel", "MenuFadeButton")) << harness_->Dump();
        Tap("MenuFadeButton");
        // The tutorial's run starts again by itself; past it the menu waits for Play.
        ASSERT_TRUE(harness_->RunUntil([] { return InRun() || InMenu(); }, 20.0f))
            << harness_->Dump();
        if (InMenu())
            Tap("PlayButton");
        ASSERT_TRUE(WaitFor("Running", "Gameplay_panel", "PauseButton")) << harness_->Dump();

        // The new scene's pause button drives the new scene's pause panel.
        Tap("PauseButton");
        ASSERT_TRUE(WaitFor("Paused", "Pause_panel", "ResumeButton")) << harness_->Dump();
        Tap("ResumeButton");
        ASSERT_TRUE(WaitFor("Running", "Gameplay_panel", "PauseButton")) << harness_->Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SceneReload,
                         ::testing::Values(ReloadCase{"FreshInstallation", false},
                                           ReloadCase{"PastTheTutorial", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
