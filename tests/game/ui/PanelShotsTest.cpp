// Every panel reached through its buttons, each saved as a picture
// (screens-shots/ in the build directory) for looking at.
#include <filesystem>

#include "ScreensScene.h"
#include "support/OutputDir.h"

namespace
{
using screens_test::Saved;
using screens_test::ScreensScene;

// Walks the real screens in a running app and, at each stop, checks the active panel's name before
// saving a numbered screenshot. One session runs through the whole tour, so each picture depends
// on the taps and transitions before it having worked. Panels are opened by their buttons where
// the test taps them, and by a transition call otherwise.
class PanelShots : public ScreensScene
{
protected:
    void Shot(const std::string& expectedPanel, const std::string& file)
    {
        EXPECT_EQ(ActivePanel(), expectedPanel);
        EXPECT_TRUE(harness_->Screenshot(
            (testsupport::OutputDir("screens-shots") / (file + ".png")).string()));
    }
    engine::GameObject* PanelNamed(const char* name)
    {
        engine::Transform* t = Gui().transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(PanelShots, EveryPanelThroughItsButtons)
{
    Open({.consentAsked = false});
    Shot("GDPR_panel", "01_consent");
    Tap("ConsentAgreeButton");
    Shot("Main_menu_panel", "02_main_menu");
    Tap("SkinsButton");
    Shot("Skins_panel", "03_skins");
    Tap("back_button");
    Tap("SettingsButton");
    Shot("Settings_panel", "04_settings");
    Tap("back_button");
    // These panels are opened by a direct transition, which returns without waiting, so the 0.6
    // seconds that the fixture's Tap would add are run here by hand.
    for (const char* name : {"Info_panel", "RateGame_panel"})
    {
        Gui().TriggerTransition(PanelNamed(name));
        Seconds(0.6f);
        Shot(name, std::string("05_") + name);
        Gui().TriggerTransition(Gui().backKeyObject.Get());
        Seconds(0.6f);
    }
    Play();
    Shot("Gameplay_panel", "06_gameplay");
    Tap("PauseButton");
    Shot("Pause_panel", "07_pause");
    Tap("QuitButton");
    Shot("Confirm_Pop_Up_panel", "08_confirm");
    Tap("NoButton");
    Tap("ResumeButton");
    Seconds(0.3f);
    Fail();
    Seconds(1.0f);
    Shot("Gameplay_panel", "09_continue_offer");
    Gui().TriggerTransition(PanelNamed("Shop_panel"));
    Seconds(0.6f);
    Shot("Shop_panel", "10_shop");
}

TEST_F(PanelShots, MidSlideAndTheVideo)
{
    Open({});
    Seconds(1.0f);
    std::string error;
    // The harness's own Tap is used because the fixture's also runs 0.6 seconds and would end the
    // slide. After nine frames the panels are still moving, though the target already counts as
    // active.
    ASSERT_TRUE(harness_->Tap("SkinsButton", &error)) << error;
    Step(9);
    Shot("Skins_panel", "11_mid_slide");
    Seconds(0.6f);
    Tap("SkinsVideoButton");
    Seconds(2.0f);
    Shot("Skins_panel", "12_video");
}

}  // namespace
