// The hand-guided steps of the first run in the real scene: what one stray
// touch, a wait or a pause does to them. The guided run only ends through
// the run's own end after a landing; the hand comes back whenever the
// player is left without a way on.
#include <functional>
#include <string>

#include "TutorialScene.h"
#include "game/core/SharedData.h"
#include "game/tutorial/TutorialHand.h"
#include "game/ui/ScreensDump.h"

namespace
{
using engine::Vector2;
using tutorial_test::TutorialScene;

class TutorialGuidedRun : public TutorialScene
{
protected:
    static bool HandShown() { return Tut()["hand"]["visible"].get<bool>(); }
    bool WaitReady()
    {
        return harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f);
    }
    static bool OfferShown() { return game::DumpScreens()["continueOfferShown"].get<bool>(); }
    // Down, a move over eight frames, held still past the fire lag, up.
    void DragAndHold(Vector2 from, Vector2 to)
    {
        harness_->Down(from);
        harness_->Step(1);
        for (int i = 1; i <= 8; ++i)
        {
            harness_->Move(Vector2::Lerp(from, to, i / 8.0f));
            harness_->Step(1);
        }
        harness_->Step(10);
        harness_->Up();
    }
};

// The caption belongs to the guided run: it is never drawn over the consent
// question a first start puts up before it, and it comes with the hand once
// the cat stands ready on the game's own panel.
TEST_F(TutorialGuidedRun, TheCaptionShowsOnlyWhileTheGuidedRunWaitsForTheDrag)
{
    Start();
    ASSERT_TRUE(WaitTappable("ConsentAgreeButton", 8.0f)) << Panel();
    int framesWithCaption = 0;
    harness_->RunUntil(
        [&]
        {
            framesWithCaption += Shown("TutorialCaption") ? 1 : 0;
            return false;
        },
        2.0f);
    EXPECT_EQ(framesWithCaption, 0) << "over the consent panel";
    EXPECT_EQ(Panel(), "GDPR_panel");

    Tap("ConsentAgreeButton");
    std::string shownTooEarly;
    ASSERT_TRUE(harness_->RunUntil(
        [&]
        {
            const bool waits = game::AutoplayBot::ReadyToJump() && Panel() == "Gameplay_panel";
            if (Shown("TutorialCaption") && !waits && shownTooEarly.empty())
                shownTooEarly = State() + " on " + Panel();
            return HandShown();
        },
        8.0f))
        << State() << " " << Panel();
    EXPECT_EQ(shownTooEarly, "") << "the caption came before the guided run waited";
    EXPECT_TRUE(Shown("TutorialCaption")) << "with the hand";
}

// Gestures of a new player that launch the cat short of the next pole.
struct FallingGesture
{
    const char* name;
    Vector2 from;
    Vector2 to;
    int frames;  // 0: a plain tap
};

class FallBeforeTheFirstLanding : public TutorialGuidedRun,
                                  public ::testing::WithParamInterface<FallingGesture>
{
};

TEST_P(FallBeforeTheFirstLanding, StartsTheGuidedRunAgainFromTheFirstPoleWithTheHand)
{
    const FallingGesture& g = GetParam();
    Start();
    AgreeIntoGuidedRun();
    ASSERT_TRUE(WaitReady());
    const float firstPoleX = game::DumpState()["poles"][0]["x"];
    const int diamonds = game::SharedData::Diamonds();
    if (g.frames == 0)
    {
        harness_->Down(g.from);
        harness_->Step(2);
        harness_->Up();
    }
    else
    {
        harness_->Drag(g.from, g.to, g.frames);
    }
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Continue"; }, 5.0f)) << State();
    bool offered = false;
    ASSERT_TRUE(harness_->RunUntil(
        [&]
        {
            offered = offered || OfferShown();
            return game::AutoplayBot::ReadyToJump();
        },
        8.0f))
        << State() << " " << Panel();
    EXPECT_FALSE(offered) << "no continue offer in the guided run";
    EXPECT_EQ(Panel(), "Gameplay_panel");
    EXPECT_EQ(Jumps(), 0);
    EXPECT_EQ(Tut()["step"], 0);
    EXPECT_EQ(Tut()["mode"], true);
    EXPECT_TRUE(game::GameManager::is_in_tutorial);
    EXPECT_TRUE(game::SharedData::ShowTutorial());
    EXPECT_FALSE(game::DumpState()["usedContinue"].get<bool>());
    EXPECT_EQ(game::SharedData::Diamonds(), diamonds) << "nothing spent";
    EXPECT_EQ(game::DumpState()["poles"][0]["x"], firstPoleX) << "from the first pole";
    ASSERT_TRUE(harness_->RunUntil([] { return HandShown(); }, 1.0f)) << "the hand is back";

    // And it still leads on: a landing, a fall, the spotlight.
    LandUntil(1);
    FallToMenu();
    ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
    EXPECT_EQ(Spot(), "REWARD");
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FallBeforeTheFirstLanding,
    ::testing::Values(FallingGesture{"PlainTap", {400.0f, 400.0f}, {}, 0},
                      FallingGesture{"ShortPullUpRight", {400.0f, 400.0f}, {392.0f, 392.0f}, 8}),
    [](const auto& p) { return std::string(p.param.name); });

// Releases that fire nothing: the hand and its caption are back at once.
struct DeadRelease
{
    const char* name;
    Vector2 from;
    Vector2 to;
};

class ReleaseThatFiresNothing : public TutorialGuidedRun,
                                public ::testing::WithParamInterface<DeadRelease>
{
};

TEST_P(ReleaseThatFiresNothing, BringsTheHandBackAtOnce)
{
    const DeadRelease& r = GetParam();
    Start();
    AgreeIntoGuidedRun();
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(harness_->RunUntil([] { return HandShown(); }, 2.0f));
    harness_->Down(r.from);
    harness_->Step(1);
    EXPECT_FALSE(HandShown()) << "the aim hides it";
    harness_->Up();
    harness_->Step(1);
    DragAndHold(r.from, r.to);
    harness_->Step(3);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(Shown("TutorialCaption"));
    EXPECT_EQ(State(), "Running");
    EXPECT_TRUE(game::AutoplayBot::ReadyToJump()) << "nothing fired";
}

INSTANTIATE_TEST_SUITE_P(Releases, ReleaseThatFiresNothing,
                         ::testing::Values(
                             // Down and left past the pivot: the launch would point down-left.
                             DeadRelease{"DownLeft", {400.0f, 400.0f}, {250.0f, 240.0f}},
                             // Too flat: the launch would point less than 20 degrees up.
                             DeadRelease{"FlatToTheRight", {400.0f, 400.0f}, {560.0f, 300.0f}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialGuidedRun, AfterALandingTheHandComesBackAfterFourSecondsWithoutATouch)
{
    Start();
    AgreeIntoGuidedRun();
    LandUntil(1);
    ASSERT_TRUE(WaitReady());
    EXPECT_FALSE(HandShown());
    harness_->RunSeconds(3.7f);
    EXPECT_FALSE(HandShown());
    ASSERT_TRUE(harness_->RunUntil([] { return HandShown(); }, 0.5f)) << "4 s without a touch";
    // Its drag is planned from the pole the cat stands on: copied, it lands.
    const game::TutorialHand* hand = engine::FindObjectOfType<game::TutorialHand>();
    ASSERT_NE(hand, nullptr);
    DragAndHold(hand->plan().start, hand->plan().end);
    ASSERT_TRUE(harness_->RunUntil([] { return Jumps() == 2; }, 4.0f)) << State();
}

// Ways a run is paused and resumed: none of them is the tutorial's end.
struct PauseWay
{
    const char* name;
    std::function<void(game::Harness&)> pause;
    std::function<void(game::Harness&)> resume;
};

class PauseInTheGuidedRun : public TutorialGuidedRun, public ::testing::WithParamInterface<PauseWay>
{
};

TEST_P(PauseInTheGuidedRun, LeavesTheTutorialWhereItWas)
{
    const PauseWay& w = GetParam();
    Start();
    AgreeIntoGuidedRun();
    ASSERT_TRUE(WaitReady());
    w.pause(*harness_);
    ASSERT_TRUE(WaitState("Paused")) << State();
    ASSERT_TRUE(WaitTappable("ResumeButton")) << Panel();
    harness_->RunSeconds(0.6f);
    EXPECT_FALSE(Shown("TutorialCaption")) << "over the pause panel";
    w.resume(*harness_);
    ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
    EXPECT_TRUE(game::SharedData::ShowTutorial());
    EXPECT_TRUE(game::GameManager::is_in_tutorial);
    EXPECT_EQ(Tut()["mode"], true);
    EXPECT_EQ(Spot(), "REWARD") << "the tour to come is untouched";
    ASSERT_TRUE(harness_->RunUntil([] { return HandShown(); }, 2.0f));
    EXPECT_TRUE(Shown("TutorialCaption"));

    LandUntil(1);
    FallToMenu();
    ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
    EXPECT_EQ(Spot(), "REWARD");
    const int before = game::SharedData::Diamonds();
    CollectRewardToStore();
    harness_->RunSeconds(2.0f);
    EXPECT_EQ(game::SharedData::Diamonds(), before + 75) << "the tutorial's reward";
    IntoShopToBuy();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseInTheGuidedRun,
    ::testing::Values(PauseWay{"PauseButtonAndResume",
                               [](game::Harness& h) { h.Tap("PauseButton"); },
                               [](game::Harness& h) { h.Tap("ResumeButton"); }},
                      PauseWay{"BackKeyTwice", [](game::Harness& h) { h.KeyEscape(); },
                               [](game::Harness& h) { h.KeyEscape(); }},
                      // A phone notification: focus away and back, then Resume.
                      PauseWay{"FocusLost",
                               [](game::Harness& h)
                               {
                                   h.Focus(false);
                                   h.Step(3);
                                   h.Focus(true);
                               },
                               [](game::Harness& h) { h.Tap("ResumeButton"); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
