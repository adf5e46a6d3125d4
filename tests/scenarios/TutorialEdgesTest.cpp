// The tutorial's edges in the real scene: the menu buttons that do nothing
// while the spotlight is on the reward or the skins button, the ways the
// spotlight is dismissed on the preview, and a process killed at each step.
//
// Where a killed process resumes (only the saved "ShowTutorial" decides):
//   before the spotlight reaches the buy button (guided run, reward, skins
//   button, list): the whole tutorial again, guided run included, without
//   the consent question; diamonds and skins already paid stay;
//   from the buy button on (BUY, PREVIEW, the fade, NOTHING): the ordinary
//   menu, Play starts an ordinary run.
#include <string>
#include <vector>

#include "TutorialScene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/meta/CharacterSelect.h"
#include "game/tutorial/TutorialShaderScript.h"
#include "game/ui/GUIController.h"

namespace
{
using tutorial_test::TutorialScene;

class TutorialEdges : public TutorialScene
{
};

// Tapped while the spotlight waits on a menu button: nothing moves.
struct DeadButton
{
    const char* button;
    bool deadOnReward;
    bool deadOnStore;
};
const std::vector<DeadButton> kMenuButtons = {
    {"PlayButton", true, true},
    {"SettingsButton", true, true},
    {"AchievementsButton", true, true},
    {"LeaderboardsButton", true, true},
    // The share button takes the like button's place only once the page was
    // liked, which a first session has not done.
    {"LikeButton", true, true},
    {"GemCount", true, true},  // the counter's way to the diamond shop
    {"SkinsButton", true, false},
};

TEST_F(TutorialEdges, MenuButtonsDoNothingWhileTheSpotlightIsOnTheRewardOrTheSkinsButton)
{
    Start();
    PlayGuidedRun();
    for (const char* spot : {"REWARD", "STORE"})
    {
        if (std::string(spot) == "STORE")
            CollectRewardToStore();
        for (const DeadButton& c : kMenuButtons)
        {
            const bool dead = std::string(spot) == "REWARD" ? c.deadOnReward : c.deadOnStore;
            if (!dead)
                continue;
            SCOPED_TRACE(std::string(spot) + " " + c.button);
            ASSERT_TRUE(WaitTappable(c.button));
            Tap(c.button);
            harness_->RunSeconds(0.6f);
            EXPECT_EQ(State(), "Menu");
            EXPECT_EQ(Panel(), "Main_menu_panel");
            EXPECT_EQ(Spot(), spot);
            EXPECT_EQ(game::Harness::FindActive("GamesScreenBackButton"), nullptr);
        }
    }
    // The one way on from the skins button.
    Tap("SkinsButton");
    ASSERT_TRUE(WaitSpot("STORE_BIG")) << Spot();
    EXPECT_EQ(Panel(), "Skins_panel");
}

// From PREVIEW, every way out of it fades the spotlight where it is.
struct PreviewExit
{
    const char* name;
    const char* tap;
};

class PreviewExits : public TutorialScene, public ::testing::WithParamInterface<PreviewExit>
{
};

TEST_P(PreviewExits, FadeTheSpotlightOutAndEndTheTutorial)
{
    Start();
    PlayGuidedRun();
    CollectRewardToStore();
    IntoShopToBuy();
    Tap("BuyButton");
    ASSERT_EQ(Spot(), "PREVIEW");
    harness_->Step(2);
    ASSERT_EQ(Tut()["alpha"], 0.84f);
    Tap(GetParam().tap);
    harness_->Step(1);
    EXPECT_EQ(Spot(), "DISMISS_BY_FADE");
    const float first = Tut()["alpha"];
    EXPECT_GT(first, 0.84f - 3.0f * 1.25f / 60.0f) << "the fade starts from full opacity";
    harness_->RunSeconds(0.3f);
    const float later = Tut()["alpha"];
    EXPECT_LT(later, first);
    EXPECT_GT(later, 0.0f);
    // 0.84 / 1.25 = 0.672 s of real time, then the tutorial is over.
    ASSERT_TRUE(WaitSpot("NOTHING", 0.5f)) << Spot() << " " << Tut()["alpha"];
    harness_->Step(1);
    EXPECT_EQ(Tut()["overlayVisible"], false);
    EXPECT_FALSE(game::GameManager::is_in_tutorial);
    EXPECT_FALSE(game::SharedData::ShowTutorial());
}

INSTANTIATE_TEST_SUITE_P(Taps, PreviewExits,
                         ::testing::Values(PreviewExit{"AnotherTile", "SkinTile_cat_01"},
                                           PreviewExit{"ThePreview", "CharacterPreview"},
                                           PreviewExit{"Back", "back_button"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialEdges, BackOnTheListEndsTheTutorialAtOnce)
{
    Start();
    PlayGuidedRun();
    CollectRewardToStore();
    Tap("SkinsButton");
    ASSERT_TRUE(WaitSpot("STORE_BIG")) << Spot();
    ASSERT_TRUE(WaitTappable("back_button"));
    Tap("back_button");
    EXPECT_EQ(Spot(), "NOTHING");
    EXPECT_FALSE(game::SharedData::ShowTutorial());
    harness_->Step(2);
    EXPECT_FALSE(game::GameManager::is_in_tutorial);
    // The routine started by the skins button selects nothing afterwards.
    harness_->RunSeconds(2.0f);
    EXPECT_EQ(Spot(), "NOTHING");
    ASSERT_TRUE(WaitTappable("PlayButton"));
    Tap("PlayButton");
    EXPECT_TRUE(WaitState("Running"));
}

// The tutorial left on the buy button by a back move (the next Buy would
// still be the guided one): a Buy without enough diamonds says how many are
// missing and shakes the counter, and the spotlight stays off.
TEST_F(TutorialEdges, AShortfallOnBuyAfterTheTutorialSaysHowManyAndLeavesTheSpotlightOff)
{
    Start();
    PlayGuidedRun();
    CollectRewardToStore();
    IntoShopToBuy();
    ASSERT_TRUE(WaitTappable("back_button"));
    Tap("back_button");
    ASSERT_TRUE(WaitSpot("NOTHING", 2.0f)) << Spot();
    ASSERT_TRUE(Tut()["can"].get<bool>()) << "the guided Buy is still armed";
    int lacks = 0;
    engine::FindObjectOfType<game::GUIController>(true)->InsufficientGems.AddListener([&lacks]
                                                                                      { ++lacks; });
    ASSERT_TRUE(WaitTappable("SkinsButton"));
    harness_->RunSeconds(0.6f);
    Tap("SkinsButton");
    ASSERT_TRUE(WaitTappable("SkinTile_cat_09", 3.0f)) << Panel();
    harness_->RunSeconds(0.6f);
    Tap("SkinTile_cat_09");
    const int price =
        engine::GameObject::Find("SkinTile_cat_09")->GetComponent<game::CharacterSelect>()->Price;
    const int diamonds = game::SharedData::Diamonds();
    ASSERT_GT(price, diamonds);
    ASSERT_TRUE(WaitTappable("BuyButton", 1.0f));
    harness_->RunSeconds(0.5f);
    Tap("BuyButton");
    harness_->Step(3);
    EXPECT_EQ(lacks, 1) << "the counter's lack-of-diamonds animation";
    EXPECT_EQ(Spot(), "NOTHING");
    EXPECT_EQ(Tut()["overlayVisible"], false);
    EXPECT_EQ(game::SharedData::Diamonds(), diamonds);
    engine::GameObject* line = game::Harness::FindActive("ShortfallText");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<engine::Text>()->text(),
              "Diamonds missing: " + std::to_string(price - diamonds));
    harness_->RunSeconds(3.0f);
    EXPECT_FALSE(Shown("ShortfallText")) << "a short line, gone again";
    EXPECT_EQ(Spot(), "NOTHING");
}

// A run started from the shop's preview (the cat already owned) before the
// guided purchase: the tour is over, and the run is an ordinary one with its
// continue offer. The tour used to stay on through that run, which then
// fell straight to the menu without an offer.
struct RunFromTheShop
{
    const char* name;
    const char* spot;    // where the spotlight is when the preview is tapped
    const char* before;  // a tile tapped first, or none
};

class RunStartedFromTheShop : public TutorialScene,
                              public ::testing::WithParamInterface<RunFromTheShop>
{
};

TEST_P(RunStartedFromTheShop, IsAnOrdinaryRunWithItsContinueOffer)
{
    const RunFromTheShop& c = GetParam();
    Start();
    PlayGuidedRun();
    CollectRewardToStore();
    Tap("SkinsButton");
    ASSERT_TRUE(WaitSpot(c.spot, 5.0f)) << Spot();
    if (c.before)
        Tap(c.before);
    ASSERT_TRUE(WaitTappable("CharacterPreview"));
    Tap("CharacterPreview");
    ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
    EXPECT_FALSE(game::GameManager::is_in_tutorial) << Spot();
    EXPECT_FALSE(game::SharedData::ShowTutorial());
    const std::string selected = game::DumpState()["skins"]["selected"];
    ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f));
    harness_->Down({400.0f, 400.0f});  // a plain tap: falls short
    harness_->Step(2);
    harness_->Up();
    ASSERT_TRUE(WaitTappable("ContinueDeclineButton", 6.0f)) << State() << " " << Panel();
    EXPECT_EQ(game::DumpState()["skins"]["selected"], selected) << "no tile picked mid-run";
    Tap("ContinueDeclineButton");
    ASSERT_TRUE(WaitState("Menu")) << State();
    EXPECT_EQ(Spot(), "NOTHING");
}

INSTANTIATE_TEST_SUITE_P(Spots, RunStartedFromTheShop,
                         ::testing::Values(RunFromTheShop{"OnTheList", "STORE_BIG", nullptr},
                                           RunFromTheShop{"OnTheBuyButton", "BUY",
                                                          "SkinTile_cat_01"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialEdges, BuyWhileTheListWidensGoesStraightToThePreview)
{
    Start();
    PlayGuidedRun();
    CollectRewardToStore();
    Tap("SkinsButton");
    // The shop's slide blocks taps; the widening outlasts it by a few frames.
    ASSERT_TRUE(WaitTappable("SkinTile_cat_03", 1.0f));
    ASSERT_EQ(Spot(), "TRANSITION_STORE_STORE_BIG");
    Tap("SkinTile_cat_03");  // a locked skin picked by hand brings the buy button up
    ASSERT_TRUE(WaitTappable("BuyButton", 0.1f));
    ASSERT_EQ(Spot(), "TRANSITION_STORE_STORE_BIG");
    Tap("BuyButton");
    EXPECT_EQ(Spot(), "PREVIEW");
    harness_->RunSeconds(4.0f);
    EXPECT_EQ(Spot(), "PREVIEW") << "the routine was cancelled: no selection, no fade";
}

TEST_F(TutorialEdges, TheSpotlightsMovesTakeTheirFramesAndRealTime)
{
    Start();
    PlayGuidedRun();
    Tap("RewardButton");
    ASSERT_TRUE(WaitSpot("TRANSITION_REWARD_STORE", 3.0f));
    int frames = 0;
    while (Spot() == "TRANSITION_REWARD_STORE" && frames < 100)
    {
        harness_->Step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 21) << "20 drawn steps and the frame that switches";
    Tap("SkinsButton");
    ASSERT_EQ(Spot(), "TRANSITION_STORE_STORE_BIG");
    frames = 0;
    while (Spot() == "TRANSITION_STORE_STORE_BIG" && frames < 100)
    {
        harness_->Step(1);
        ++frames;
    }
    // The tap's release frame, in which the press set the state, drew the first step.
    EXPECT_EQ(frames + 1, 41) << "40 drawn steps and the frame that switches";
    ASSERT_TRUE(WaitSpot("STORE_BIG_BUY", 2.0f));
    frames = 0;
    while (Spot() == "STORE_BIG_BUY" && frames < 200)
    {
        harness_->Step(1);
        ++frames;
    }
    // 0.66 s at 60 frames a second, and the frame that switches.
    EXPECT_NEAR(frames, 41, 1);
}

// The spotlight's hole on what each step asks the player to tap, on the
// screen, on phones of other shapes than the reference one. The hole is
// placed from the target's screen rectangle, which the panels' slides and
// the layout of each screen move.
struct SpotlightScreen
{
    const char* name;
    int width;
    int height;
};

class SpotlightOnItsTarget : public TutorialScene,
                             public ::testing::WithParamInterface<SpotlightScreen>
{
protected:
    // Where the hole's centre is, in screen pixels, on the named object's rectangle.
    static ::testing::AssertionResult HoleOn(const std::string& name)
    {
        const auto* spotlight = game::TutorialShaderScript::tutorialShaderScriptStatic.Get();
        const engine::GameObject* target = game::Harness::FindActive(name);
        const auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (!spotlight || !rect)
            return ::testing::AssertionFailure() << "no spotlight or no " << name;
        const float width = static_cast<float>(engine::Screen::width());
        const engine::Vector2 hole = spotlight->screenPoint * width;
        const engine::Rect r = rect->screenRect();
        const engine::Rect screen{0.0f, 0.0f, width, static_cast<float>(engine::Screen::height())};
        if (r.Contains(hole) && screen.Contains(hole))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "hole at (" << hole.x << ", " << hole.y << "), " << name << " at (" << r.x << ", "
               << r.y << ") size " << r.width << " x " << r.height << " in "
               << engine::Screen::width() << " x " << engine::Screen::height();
    }
};

TEST_P(SpotlightOnItsTarget, EachStepsHoleIsOnTheButtonItNames)
{
    const SpotlightScreen& screen = GetParam();
    game::HarnessOptions options;
    options.ads = platform::AdFillMode::NoFill;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    Launch(options);
    PlayGuidedRun();
    harness_->RunSeconds(0.5f);
    EXPECT_TRUE(HoleOn("RewardButton"));
    CollectRewardToStore();
    harness_->RunSeconds(0.5f);
    EXPECT_TRUE(HoleOn("SkinsButton"));
    IntoShopToBuy();
    harness_->RunSeconds(1.0f);
    EXPECT_TRUE(HoleOn("BuyButton"));
    harness_->RunSeconds(3.0f);
    EXPECT_TRUE(HoleOn("BuyButton")) << "while it waits for the tap";
    Tap("BuyButton");
    ASSERT_EQ(Spot(), "PREVIEW");
    harness_->RunSeconds(0.5f);
    EXPECT_TRUE(HoleOn("CharacterPreview"));
}

INSTANTIATE_TEST_SUITE_P(Screens, SpotlightOnItsTarget,
                         ::testing::Values(SpotlightScreen{"Reference", 720, 1280},
                                           SpotlightScreen{"SmallPhone", 360, 640},
                                           SpotlightScreen{"TallPhone", 1080, 2340}),
                         [](const auto& p) { return std::string(p.param.name); });

// A process killed at each step of the tutorial, started again.
struct KillCase
{
    const char* name;
    int stage;  // how far the first process gets (see Reach)
    bool tutorialAgain;
};

class KilledTutorial : public TutorialScene, public ::testing::WithParamInterface<KillCase>
{
protected:
    void Reach(int stage)
    {
        AgreeIntoGuidedRun();
        if (stage == 0)
            return LandUntil(3);  // mid guided run
        LandUntil(6);
        FallToMenu();
        if (stage == 1)
            return;  // the run over, before the spotlight
        ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
        if (stage == 2)
            return;  // REWARD
        CollectRewardToStore();
        harness_->RunSeconds(2.0f);
        if (stage == 3)
            return;  // STORE, the reward paid
        Tap("SkinsButton");
        ASSERT_TRUE(WaitSpot("STORE_BIG"));
        if (stage == 4)
            return;
        ASSERT_TRUE(WaitSpot("BUY", 4.0f));
        harness_->Step(1);
        if (stage == 5)
            return;
        Tap("BuyButton");
        harness_->Step(2);
        if (stage == 6)
            return;  // PREVIEW, the skin bought
        Tap("CharacterPreview");
        harness_->Step(3);  // fading
    }
};

TEST_P(KilledTutorial, StartsAgainWhereThePlayerCanGoOn)
{
    const KillCase& c = GetParam();
    Start();
    Reach(c.stage);
    const int diamonds = game::SharedData::Diamonds();
    Kill();

    // Ten minutes later by the device's clock (the first process's frames
    // ran its clock ahead of the wall's).
    Start(600.0);
    EXPECT_EQ(game::SharedData::Diamonds(), diamonds) << "nothing paid is lost";
    EXPECT_EQ(game::SharedData::ShowTutorial(), c.tutorialAgain);
    if (c.tutorialAgain)
    {
        // The guided run starts by itself and leads on to the spotlight.
        ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
        EXPECT_EQ(game::Harness::FindActive("ConsentAgreeButton"), nullptr) << "asked once";
        EXPECT_TRUE(game::GameManager::is_in_tutorial);
        EXPECT_EQ(Tut()["mode"], true);
        EXPECT_EQ(Tut()["step"], 0);
        LandUntil(6);
        FallToMenu();
        ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
        const int beforeReward = game::SharedData::Diamonds();
        // Paid once: now when the first process never collected it.
        const bool collectedBefore = c.stage >= 3;
        if (collectedBefore)
        {
            // Done steps are skipped: no pulse on a reward that reads a countdown.
            EXPECT_EQ(Spot(), "STORE");
            EXPECT_FALSE(game::DumpState()["reward"]["due"].get<bool>());
            harness_->RunSeconds(0.5f);
        }
        else
        {
            CollectRewardToStore();
        }
        IntoShopToBuy();
        EXPECT_EQ(game::SharedData::Diamonds() - beforeReward, collectedBefore ? 0 : 75);
        Tap("BuyButton");
        EXPECT_EQ(Spot(), "PREVIEW");
        harness_->Step(2);
        // Killed before or after collecting it, the tutorial's reward is
        // paid once and the guided purchase happens.
        const bool owned =
            game::DumpState()["skins"]["unlocked"].dump().find("cat_02") != std::string::npos;
        EXPECT_TRUE(owned) << game::SharedData::Diamonds();
        EXPECT_FALSE(game::SharedData::ShowTutorial());
    }
    else
    {
        ASSERT_TRUE(WaitTappable("PlayButton")) << Panel();
        EXPECT_EQ(game::Harness::FindActive("ConsentAgreeButton"), nullptr) << "asked once";
        EXPECT_FALSE(game::GameManager::is_in_tutorial);
        harness_->RunSeconds(1.0f);  // the menu's first slide in
        Tap("PlayButton");
        ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel() << " " << Spot();
        EXPECT_EQ(Tut()["mode"], false);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledTutorial,
                         ::testing::Values(KillCase{"MidGuidedRun", 0, true},
                                           KillCase{"RunOverBeforeTheSpotlight", 1, true},
                                           KillCase{"SpotlightOnTheReward", 2, true},
                                           KillCase{"SpotlightOnTheSkinsButton", 3, true},
                                           KillCase{"SpotlightOnTheList", 4, true},
                                           KillCase{"SpotlightOnTheBuyButton", 5, false},
                                           KillCase{"PreviewAfterThePurchase", 6, false},
                                           KillCase{"Fading", 7, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
