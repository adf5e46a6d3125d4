// A run as the screens see it: the continue offer once per run, paid with
// diamonds or a video, its countdown, and the way back to the menu.
#include "ScreensScene.h"
#include "engine/ui/Text.h"

namespace
{
using game::GameState;
using screens_test::Saved;
using screens_test::ScreensScene;

// Plays runs through the real screens and checks state, diamonds and top panel after each failure.
// A first failure puts the run in Continue and shows an offer, which ends in one of three ways:
// paid with diamonds, paid with a video, or run out. The ad fill mode picks the button: with no ad
// to show, the offer asks for diamonds. The price is 30, so 75 leaves 45 and 30 leaves 0, while 29
// stays untouched, keeps the run waiting and opens the shop. Tests with several cases call
// TearDown themselves to get a new scene for each.
TEST_F(ScreensScene, ContinueForDiamondsNeedsThirty)
{
    struct Case
    {
        int diamonds;
        GameState state;
        int left;
        const char* panel;
    };
    const Case cases[] = {
        {75, GameState::Running, 45, "Gameplay_panel"},
        {30, GameState::Running, 0, "Gameplay_panel"},
        {29, GameState::Continue, 29, "Shop_panel"},
    };
    for (const Case& c : cases)
    {
        Open({.diamonds = c.diamonds}, platform::AdFillMode::NoFill);
        Play();
        Fail();
        ASSERT_TRUE(OfferShown()) << c.diamonds;
        EXPECT_TRUE(Active("ContinueGemsButton")) << "nofill offers the diamonds";
        EXPECT_FALSE(Active("ContinueVideoButton"));
        Tap("ContinueGemsButton");
        EXPECT_EQ(State(), c.state) << c.diamonds;
        EXPECT_EQ(game::SharedData::Diamonds(), c.left) << c.diamonds;
        EXPECT_EQ(engine::GameObject::Find("GemCounter") ? 1 : 0, 1);
        EXPECT_EQ(ActivePanel(), c.panel) << c.diamonds;
        TearDown();
    }
}

TEST_F(ScreensScene, ASecondFailInTheRunEndsItWithoutAnOfferAndTheMenuComesBack)
{
    Open({}, platform::AdFillMode::NoFill);
    Play();
    Fail();
    // The default save holds 75 diamonds, enough for the 30 this costs.
    Tap("ContinueGemsButton");
    ASSERT_EQ(State(), GameState::Running);
    EXPECT_FALSE(OfferShown());
    Fail();
    // The offer was used up by the first failure, so this one goes straight to the end of the run.
    EXPECT_FALSE(OfferShown());
    Seconds(0.6f);
    EXPECT_NE(State(), GameState::Continue);
    EXPECT_EQ(ActivePanel(), "Main_menu_panel");
    EXPECT_EQ(Depth(), 1);
    // The continued run counts as one game, not as two.
    EXPECT_EQ(game::GameManager::Player()->PlayedGames(), 1);
    // The next run is offered a continue again.
    Play();
    Fail();
    EXPECT_TRUE(OfferShown());
}

TEST_F(ScreensScene, TheOffersCountdownRunningOutFinishesTheRun)
{
    Open({});
    Play();
    Fail();
    ASSERT_TRUE(OfferShown());
    // Brackets the countdown from both sides: still open after 4.5 s, gone after 5.5 s. A change
    // to its length has to move both waits.
    Seconds(4.5f);
    EXPECT_EQ(State(), GameState::Continue);
    EXPECT_TRUE(OfferShown());
    Seconds(1.0f);
    EXPECT_FALSE(OfferShown());
    EXPECT_NE(State(), GameState::Continue);
    Seconds(0.6f);
    EXPECT_EQ(ActivePanel(), "Main_menu_panel");
}

TEST_F(ScreensScene, AContinueVideoWatchedToTheEndRunsOnAndOneClosedEarlyEndsTheRun)
{
    struct Case
    {
        bool watch;
        GameState state;
    };
    // The same offer with two endings: the full video puts the run back to Running, while closing
    // it early leaves FirstFinished and then the main menu.
    for (const Case c : {Case{true, GameState::Running}, Case{false, GameState::FirstFinished}})
    {
        Open({});
        Seconds(1.0f);  // the first video loads
        Play();
        Fail();
        ASSERT_TRUE(Active("ContinueVideoButton"));
        EXPECT_FALSE(Active("ContinueGemsButton"));
        Tap("ContinueVideoButton");
        EXPECT_TRUE(game::DumpScreens()["adShowing"]);
        EXPECT_FALSE(OfferShown()) << "the offer closes under the video";
        if (c.watch)
            Seconds(5.0f);
        else
            Tap("AdCloseButton");
        Step(2);
        EXPECT_FALSE(game::DumpScreens()["adShowing"]);
        EXPECT_EQ(State(), c.state) << c.watch;
        // The reward depends on what the video was started for: this one pays with the continue
        // alone, while the shop's video adds 50.
        EXPECT_EQ(game::SharedData::Diamonds(), 75) << "a continue video pays no diamonds";
        Seconds(0.6f);
        EXPECT_EQ(ActivePanel(), c.watch ? "Gameplay_panel" : "Main_menu_panel");
        TearDown();
    }
}

TEST_F(ScreensScene, TheShopsVideoPaysFiftyDiamonds)
{
    Open({});
    // Time for the first video to load; the shop's button stays hidden until then.
    Seconds(1.0f);
    Gui().TriggerTransition(Gui().transform().Find("Shop_panel")
                                ? &Gui().transform().Find("Shop_panel")->gameObject()
                                : nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(Active("ShopVideoButton"));
    Tap("ShopVideoButton");
    Seconds(5.0f);
    Step(2);
    // 75 from the default save plus 50 for the video. The counter on screen has to follow the
    // saved value without a reload.
    EXPECT_EQ(game::SharedData::Diamonds(), 125);
    EXPECT_EQ(engine::GameObject::Find("GemCounter")->GetComponent<engine::Text>()->text(), "125");
}

TEST_F(ScreensScene, ConsentIsAskedOnceAndPassedToTheAdClient)
{
    struct Case
    {
        const char* button;
        int obtained;
        platform::ConsentTypes type;
    };
    const Case cases[] = {{"ConsentAgreeButton", 1, platform::ConsentTypes::Simple},
                          {"ConsentDisagreeButton", 0, platform::ConsentTypes::None}};
    for (const Case& c : cases)
    {
        // With the tutorial off, the answer leads to the main menu; with it on, it leads straight
        // into a run, as the next test shows.
        Open({.consentAsked = false, .tutorial = false});
        EXPECT_FALSE(client_->initialized()) << "no client before the answer";
        Tap(c.button);
        // Two separate facts are stored: that the question was answered, which is 1 for both
        // buttons, and the answer itself. A refusal therefore is not asked about again.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SharedData::ASKED_FOR_AD_CONSENT), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::SharedData::AD_CONSENT_OBTAINED), c.obtained);
        // The client starts only now and for both answers; a refusal changes the consent type it
        // gets, not whether it starts.
        ASSERT_TRUE(client_->initialized());
        EXPECT_EQ(client_->configuration().Consent.Type, c.type);
        EXPECT_EQ(client_->configuration().Consent.NonIABConsent,
                  platform::NonIABConsentType::Unknown);
        EXPECT_EQ(ActivePanel(), "Main_menu_panel");
        // The consent panel leaves no record behind, so going back cannot return to it.
        EXPECT_EQ(Depth(), 1);
        TearDown();
    }
}

TEST_F(ScreensScene, AFreshInstallationAgreesAndTheFirstRunStartsOnTheGameplayPanel)
{
    Open({.consentAsked = false, .tutorial = true});
    ASSERT_EQ(ActivePanel(), "GDPR_panel");
    Tap("ConsentAgreeButton");
    EXPECT_EQ(ActivePanel(), "Gameplay_panel");
    EXPECT_EQ(State(), GameState::Initializing);
    EXPECT_FALSE(Active("Main_menu_panel"));
    EXPECT_FALSE(Active("GDPR_panel"));
    // The pause button comes once the run is live, where the camera's pan
    // into the run would set it going.
    EXPECT_FALSE(Active("PauseButton"));
    // Stands in for the camera's pan, after which one frame is enough for the button to appear.
    game::GameManager::SetState(GameState::Running);
    Step(1);
    EXPECT_TRUE(Active("PauseButton"));
}

}  // namespace
