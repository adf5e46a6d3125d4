// Panel moves in the game scene: the start screen, the history after moves
// of any depth, the shop asked for twice, focus loss and the way back.
#include "ScreensScene.h"
#include "game/ui/MainMenuController.h"

namespace
{
using screens_test::Saved;
using screens_test::ScreensScene;

// Moves between panels by taps or by direct transitions, then compares the panel on top, the depth
// of the history and which objects are active. The history starts with one record for the first
// panel; a move forward adds one, back removes one, and a return to the main menu leaves a single
// record. The fixture's Tap lets the slide finish before it returns, while a transition triggered
// directly needs the 0.6 seconds that follow it.
TEST_F(ScreensScene, AFreshInstallationStartsOnTheConsentPanel)
{
    Open({.consentAsked = false, .tutorial = true});
    EXPECT_EQ(ActivePanel(), "GDPR_panel");
    EXPECT_EQ(Depth(), 1);
    EXPECT_FALSE(Active("Main_menu_panel"));
    EXPECT_TRUE(Active("ConsentAgreeButton"));
}

TEST_F(ScreensScene, APlayerWhoAnsweredStartsOnTheMainMenu)
{
    Open({});
    EXPECT_EQ(ActivePanel(), "Main_menu_panel");
    EXPECT_EQ(Depth(), 1);
    EXPECT_FALSE(Active("GDPR_panel"));
    EXPECT_TRUE(Active("PlayButton"));
}

TEST_F(ScreensScene, ReturningToTheMenuFromAnyDepthLeavesOneRecord)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> taps;
        int depthBefore;
    };
    // The depth counts the starting menu too: run, pause and confirm add three records to it,
    // which makes 4.
    const Case cases[] = {
        {"skins", {"SkinsButton"}, 2},
        {"settings", {"SettingsButton"}, 2},
        {"run, pause, confirm", {"PlayButton", "PauseButton", "QuitButton"}, 4},
    };
    for (const Case& c : cases)
    {
        Open({});
        for (const std::string& tap : c.taps)
        {
            Tap(tap);
            if (tap == "PlayButton")
            {
                // The pause button is there only in a live run, so the state is set by hand before
                // the next tap.
                game::GameManager::SetState(game::GameState::Running);
                Step(2);
            }
        }
        EXPECT_EQ(Depth(), c.depthBefore) << c.name;
        Gui().TriggerTransition(
            engine::FindObjectOfType<game::MainMenuController>(true)
                ? &engine::FindObjectOfType<game::MainMenuController>(true)->gameObject()
                : nullptr);
        Seconds(0.6f);
        EXPECT_EQ(ActivePanel(), "Main_menu_panel") << c.name;
        EXPECT_EQ(Depth(), 1) << c.name;
        EXPECT_TRUE(Active("PlayButton")) << c.name;
        // Closes this case's scene so the next Open starts afresh. The framework calls TearDown
        // once more after the test, so it has to bear being repeated.
        TearDown();
    }
}

TEST_F(ScreensScene, BackReplaysTheLastMoveInReverse)
{
    Open({});
    Tap("SkinsButton");
    EXPECT_EQ(ActivePanel(), "Skins_panel");
    EXPECT_FALSE(Active("Main_menu_panel"));  // slid out and switched off
    Tap("back_button");
    EXPECT_EQ(ActivePanel(), "Main_menu_panel");
    EXPECT_EQ(Depth(), 1);
    EXPECT_FALSE(Active("Skins_panel"));
    EXPECT_FALSE(game::SharedData::ShowTutorial());
}

TEST_F(ScreensScene, TheShopAskedForTwicePushesOneRecord)
{
    Open({});
    engine::GameObject* panel = nullptr;
    for (engine::Transform* child : Gui().transform().children())
        if (child->gameObject().name() == "Shop_panel")
            panel = &child->gameObject();
    ASSERT_NE(panel, nullptr);
    Gui().TriggerTransition(panel);
    Seconds(0.6f);
    EXPECT_EQ(Depth(), 2);
    // The panel is already on top, so this request must add no record; a second one would make the
    // player go back twice.
    Gui().TriggerTransition(panel);
    Seconds(0.6f);
    EXPECT_EQ(Depth(), 2);
    EXPECT_EQ(ActivePanel(), "Shop_panel");
    EXPECT_TRUE(Active("Shop_panel"));
}

TEST_F(ScreensScene, TapsAreBlockedWhileASlideRuns)
{
    Open({});
    std::string error;
    // Goes to the harness directly, because the fixture's Tap would wait until the slide is over
    // and the blocker gone.
    ASSERT_TRUE(harness_->Tap("SkinsButton", &error)) << error;
    EXPECT_TRUE(Active("RaycastBlocker"));
    // A second tap mid-slide lands on the blocker: the settings never open.
    harness_->Tap("back_button");
    Seconds(0.6f);
    EXPECT_FALSE(Active("RaycastBlocker"));
    // Had the back tap got through, the main menu would be on top again.
    EXPECT_EQ(ActivePanel(), "Skins_panel");
}

TEST_F(ScreensScene, FocusLossDuringARunPutsThePausePanelOnTopAndResumeSlidesTheGameBack)
{
    Open({});
    Play();
    ASSERT_EQ(ActivePanel(), "Gameplay_panel");
    harness_->Focus(false);
    Step(2);
    EXPECT_EQ(ActivePanel(), "Pause_panel");
    EXPECT_EQ(State(), game::GameState::Paused);
    EXPECT_FALSE(Active("Gameplay_panel"));
    harness_->Focus(true);
    Tap("ResumeButton");
    EXPECT_EQ(ActivePanel(), "Gameplay_panel");
    EXPECT_TRUE(Active("PauseButton"));
    EXPECT_FALSE(Active("Pause_panel"));
    // The tap's own wait has used part of that delay, so 0.3 s more is enough to pass it.
    Seconds(0.3f);  // the run goes on 0.75 s after the tap
    EXPECT_EQ(State(), game::GameState::Running);
}

}  // namespace
