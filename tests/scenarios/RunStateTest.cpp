// A run's state against what the screens offer, in the real game scene: a
// pause asked while the camera finishes a landing, the continue offer's
// countdown across a visit to the diamond shop, a run that ends under another
// panel, and the device back key.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "RunStateScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/ui/GamePlayPanelController.h"
#include "game/world/AutoplayBot.h"
#include "game/world/LoseArea.h"

namespace
{
using runstate::RunStateScene;

// The pause panel's button `name` is up and acts on a tap.
bool Answerable(const char* name)
{
    if (!RunStateScene::Tappable(name))
        return false;
    const auto* button = game::Harness::FindActive(name)->GetComponent<engine::Button>();
    return button && button->IsInteractable();
}

// While the pause panel or its question is up the run is paused, or its
// pause waits for the camera's move with the panel's answers greyed; and a
// paused run always has that panel up.
std::string PauseDisagreement()
{
    const std::string state = RunStateScene::Panel();
    const std::string s(game::GameStateName(game::GameManager::State()));
    const bool pausePanels = state == "Pause_panel" || state == "Confirm_Pop_Up_panel";
    const game::GameManager* manager = game::GameManager::Instance();
    const bool waiting = manager && manager->PausePending();
    if (state == "Pause_panel" && !waiting && (s != "Paused" || engine::Time::timeScale() != 0.0f))
        return "pause panel over state " + s;
    if (state == "Pause_panel" && waiting)
        for (const char* answer : {"ResumeButton", "QuitButton", "MenuFadeButton"})
            if (Answerable(answer))
                return std::string(answer) + " acts before the pause took effect";
    if (s == "Paused" && !pausePanels)
        return "state Paused under " + state;
    return "";
}

// ---- a pause asked during the camera's post-landing move -------------------

struct MoveCase
{
    const char* name;
    // How the pause is asked, in the frame the landing scores.
    std::function<void(game::Harness&)> ask;
    // The answer given on the pause panel as soon as it takes taps.
    const char* answer;  // "resume", "escape" or "finish"
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class PauseWatched : public RunStateScene
{
protected:
    // Steps until `done`, checking after every frame that the pause and its
    // panel agree.
    bool Watch(const std::function<bool()>& done, float seconds)
    {
        return harness_->RunUntil(
            [&]
            {
                const std::string d = PauseDisagreement();
                if (!d.empty() && disagreement_.empty())
                    disagreement_ = d;
                return done();
            },
            seconds);
    }
    std::string disagreement_;
};

class PauseDuringTheMove : public PauseWatched, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(PauseDuringTheMove, TakesEffectWithItsPanelAndEveryAnswerWorks)
{
    const MoveCase& c = GetParam();
    Open();
    StartRun();
    LandAndCatchTheMove();
    c.ask(*harness_);
    ASSERT_TRUE(Watch([] { return Answerable("ResumeButton"); }, 3.0f))
        << "no pause panel; state " << State() << ", panel " << Panel();
    EXPECT_EQ(State(), "Paused");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(CameraWorking()) << "the pause waits for the move";

    const std::string answer = c.answer;
    if (answer == "finish")
    {
        Tap("QuitButton");
        ASSERT_TRUE(Watch([] { return Tappable("ConfirmYesButton"); }, 3.0f))
            << "state " << State() << ", panel " << Panel();
        Tap("ConfirmYesButton");  // once: the first Yes counts
        ASSERT_TRUE(Watch([] { return State() == "Menu" && Panel() == "Main_menu_panel"; }, 5.0f))
            << "state " << State() << ", panel " << Panel();
        EXPECT_EQ(Depth(), 1);
        EXPECT_EQ(TimeScale(), 0.0f);
    }
    else
    {
        if (answer == "escape")
        {
            harness_->KeyEscape();
            harness_->Step(1);
        }
        else
        {
            Tap("ResumeButton");
        }
        ASSERT_TRUE(Watch([] { return State() == "Running"; }, 3.0f))
            << "state " << State() << ", panel " << Panel();
        EXPECT_EQ(Panel(), "Gameplay_panel");
        EXPECT_EQ(TimeScale(), 1.0f);
        // And the run can be paused again.
        ASSERT_TRUE(Watch([] { return Tappable("PauseButton"); }, 2.0f));
        Tap("PauseButton");
        ASSERT_TRUE(Watch([] { return Answerable("ResumeButton"); }, 3.0f));
        EXPECT_EQ(State(), "Paused");
    }
    EXPECT_EQ(disagreement_, "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseDuringTheMove,
    ::testing::Values(
        MoveCase{"ButtonThenResume", [](game::Harness& h) { h.Tap("PauseButton"); }, "resume"},
        MoveCase{"ButtonThenFinish", [](game::Harness& h) { h.Tap("PauseButton"); }, "finish"},
        MoveCase{"FocusLossThenResume",
                 [](game::Harness& h)
                 {
                     h.Focus(false);
                     h.Step(1);
                     h.Focus(true);
                     h.Step(1);
                 },
                 "resume"},
        MoveCase{"FocusLossThenFinish",
                 [](game::Harness& h)
                 {
                     h.Focus(false);
                     h.Step(1);
                     h.Focus(true);
                     h.Step(1);
                 },
                 "finish"},
        MoveCase{"BackKeyTwice",
                 [](game::Harness& h)
                 {
                     h.KeyEscape();
                     h.Step(1);
                 },
                 "escape"}));

// Tapped again and again while the move runs, the pause is still one pause.
TEST_F(RunStateScene, RepeatedPauseRequestsDuringTheMoveAreOnePause)
{
    Open();
    StartRun();
    LandAndCatchTheMove();
    for (int i = 0; i < 4 && CameraWorking(); ++i)
    {
        Tap("PauseButton");
        harness_->Focus(false);
        harness_->Step(1);
        harness_->Focus(true);
        harness_->KeyEscape();
        harness_->Step(1);
    }
    ASSERT_TRUE(harness_->RunUntil([] { return Answerable("ResumeButton"); }, 3.0f));
    EXPECT_EQ(State(), "Paused");
    EXPECT_EQ(Depth(), 3) << "menu, gameplay, pause: one pause panel";
    Tap("ResumeButton");
    ASSERT_TRUE(WaitState("Running", 2.0f));
    EXPECT_EQ(Panel(), "Gameplay_panel");
    EXPECT_EQ(Depth(), 2);
}

// ---- taps in any order while a pause waits for the move --------------------

// One thing the player does during the camera's move, each followed by a
// frame: a tap on a named control (when it is up), the back key, or the
// window losing and regaining the focus.
struct TapOrder
{
    const char* name;
    std::vector<const char*> taps;  // control names, "escape" or "focus"
    const char* answer;             // given once the answers act: "resume" or "finish"
};

void PrintTo(const TapOrder& c, std::ostream* os)
{
    *os << c.name;
}

class TapsDuringTheMove : public PauseWatched, public ::testing::WithParamInterface<TapOrder>
{
protected:
    void Do(const std::string& what)
    {
        if (what == "escape")
            harness_->KeyEscape();
        else if (what == "focus")
        {
            harness_->Focus(false);
            StepWatched();
            harness_->Focus(true);
        }
        else if (game::Harness::FindActive(what))
            Tap(what);
        StepWatched();
    }
    void StepWatched()
    {
        int frames = 0;
        Watch([&] { return ++frames > 1; }, 1.0f);
    }
};

// The pause panel is up from the tap while the move goes on, no answer acts
// until the pause has taken effect, and whatever came in between, the pause
// then takes its answers and the run goes on (or ends) as asked: never the
// old freeze of a pause taken in the middle of the move.
TEST_P(TapsDuringTheMove, ThePauseComesOnceAndItsAnswersActOnlyOnceItHolds)
{
    const TapOrder& c = GetParam();
    Open();
    StartRun();
    LandAndCatchTheMove();
    for (const char* tap : c.taps) Do(tap);
    EXPECT_TRUE(CameraWorking()) << "the taps outlasted the move: the case shows nothing";
    ASSERT_TRUE(Watch([] { return Answerable("ResumeButton"); }, 3.0f))
        << "no pause panel that answers; state " << State() << ", panel " << Panel();
    EXPECT_EQ(State(), "Paused");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_FALSE(CameraWorking());
    EXPECT_EQ(Depth(), 3) << "menu, gameplay, pause: one pause panel";
    if (std::string(c.answer) == "finish")
    {
        Tap("QuitButton");
        ASSERT_TRUE(Watch([] { return Tappable("ConfirmYesButton"); }, 3.0f));
        Tap("ConfirmYesButton");
        ASSERT_TRUE(Watch([] { return State() == "Menu" && Panel() == "Main_menu_panel"; }, 5.0f))
            << "state " << State() << ", panel " << Panel();
    }
    else
    {
        Tap("ResumeButton");
        ASSERT_TRUE(Watch([] { return State() == "Running"; }, 3.0f))
            << "state " << State() << ", panel " << Panel();
        EXPECT_EQ(Panel(), "Gameplay_panel");
        // Live again: the next jump can be aimed.
        ASSERT_TRUE(Watch([] { return game::AutoplayBot::ReadyToJump(); }, 3.0f));
    }
    EXPECT_EQ(disagreement_, "");
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TapsDuringTheMove,
    ::testing::Values(
        TapOrder{
            "PauseThenResumeAtOnce", {"PauseButton", "ResumeButton", "ResumeButton"}, "resume"},
        TapOrder{"PauseThenBackKeyTwice", {"PauseButton", "escape", "escape"}, "resume"},
        TapOrder{"PauseThenFinishAtOnce", {"PauseButton", "QuitButton", "QuitButton"}, "finish"},
        TapOrder{"PauseThenMenuAtOnce", {"PauseButton", "MenuFadeButton"}, "resume"},
        TapOrder{"PauseThenFocusLoss", {"PauseButton", "focus", "ResumeButton"}, "finish"},
        TapOrder{"FocusLossThenPause", {"focus", "PauseButton", "ResumeButton"}, "resume"},
        TapOrder{"PauseTwiceThenBackKey", {"PauseButton", "PauseButton", "escape"}, "resume"}),
    [](const ::testing::TestParamInfo<TapOrder>& p) { return p.param.name; });

// The panel answers the tap at once, not when the move is over.
TEST_F(RunStateScene, APauseTappedDuringTheMoveShowsItsPanelAtOnce)
{
    Open();
    StartRun();
    LandAndCatchTheMove();
    Tap("PauseButton");
    int frames = 0;
    ASSERT_TRUE(harness_->RunUntil(
        [&]
        {
            ++frames;
            return Panel() == "Pause_panel" && Tappable("ResumeButton");
        },
        3.0f));
    std::cout << "[ measured ] the pause panel was up " << frames << " frames after the tap\n";
    EXPECT_TRUE(CameraWorking()) << "the panel waited for the move";
    EXPECT_EQ(State(), "Running");
    EXPECT_FALSE(Answerable("ResumeButton"));
}

// ---- the wait after Resume ----------------------------------------------------

// Between Resume and live play the game stays frozen for its 0.75 s as
// before, and the screen counts the wait down: 3, 2, 1, gone when the run
// is live.
TEST_F(RunStateScene, TheResumeWaitIsCountedDownAndKeepsItsLength)
{
    Open();
    StartRun();
    Tap("PauseButton");
    ASSERT_TRUE(harness_->RunUntil([] { return Answerable("ResumeButton"); }, 3.0f));
    Tap("ResumeButton");
    ASSERT_EQ(State(), "UnPausing");
    std::vector<std::string> shown;
    int frames = 0;
    int unshownFrames = 0;
    while (State() == "UnPausing" && frames < 120)
    {
        harness_->Step(1);
        ++frames;
        if (State() != "UnPausing")
            break;
        EXPECT_EQ(TimeScale(), 0.0f) << "frame " << frames;
        const engine::GameObject* count = game::Harness::FindActive("ResumeCount");
        if (!count)
        {
            ++unshownFrames;
            continue;
        }
        const std::string text = count->GetComponent<engine::Text>()->text();
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
    }
    ASSERT_EQ(State(), "Running");
    // 0.75 s of 60 frames a second, to a frame.
    EXPECT_NEAR(frames, 45, 1);
    EXPECT_LE(unshownFrames, 1) << "the wait went uncounted";
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(game::Harness::FindActive("ResumeCount"), nullptr) << "the count outlives the wait";
}

// Focus lost while a run is starting or resuming: the run goes live paused,
// not playing on unseen.
struct AwayCase
{
    const char* name;
    bool resuming;  // else the run is starting
};

void PrintTo(const AwayCase& c, std::ostream* os)
{
    *os << c.name;
}

class FocusLostBeforeLive : public RunStateScene, public ::testing::WithParamInterface<AwayCase>
{
};

TEST_P(FocusLostBeforeLive, TheRunGoesLivePaused)
{
    Open();
    if (GetParam().resuming)
    {
        StartRun();
        Tap("PauseButton");
        ASSERT_TRUE(WaitTappable("ResumeButton"));
        Tap("ResumeButton");
        ASSERT_EQ(State(), "UnPausing");
    }
    else
    {
        ASSERT_TRUE(WaitTappable("PlayButton", 5.0f));
        Tap("PlayButton");
        ASSERT_EQ(State(), "Initializing");
    }
    harness_->Focus(false);
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Paused"; }, 2.0f))
        << "state " << State();
    EXPECT_EQ(Panel(), "Pause_panel");
    EXPECT_EQ(TimeScale(), 0.0f);
    harness_->Focus(true);
    ASSERT_TRUE(WaitTappable("ResumeButton"));
    Tap("ResumeButton");
    ASSERT_TRUE(WaitState("Running", 2.0f));
    EXPECT_EQ(Panel(), "Gameplay_panel");
}

INSTANTIATE_TEST_SUITE_P(Moments, FocusLostBeforeLive,
                         ::testing::Values(AwayCase{"RunStarting", false},
                                           AwayCase{"RunResuming", true}));

// ---- the continue offer and the diamond shop --------------------------------

float CountdownLeft()
{
    engine::GameObject* offer = game::Harness::FindActive("ContinuePopUp");
    auto* animator = offer ? offer->GetComponent<engine::Animator>() : nullptr;
    if (!animator)
        return -1.0f;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    return info.length * (1.0f - info.normalizedTime);
}

TEST_F(RunStateScene, TheOffersCountdownRunsOnFromWhereItWasAfterTheShop)
{
    Open(platform::AdFillMode::NoFill, 10);  // too few diamonds to pay
    PlayToTheOffer();
    harness_->RunSeconds(1.0f);
    const float before = CountdownLeft();
    ASSERT_GT(before, 1.0f);
    ASSERT_LT(before, 4.5f);
    Tap("ContinueGemsButton");
    ASSERT_TRUE(WaitTappable("back_button"));
    EXPECT_EQ(Panel(), "Shop_panel");
    harness_->RunSeconds(4.0f);  // longer than the countdown had left
    EXPECT_EQ(State(), "Continue") << "the countdown waits while the shop is up";
    Tap("back_button");
    ASSERT_TRUE(WaitTappable("ContinueDeclineButton"));
    const float after = CountdownLeft();
    EXPECT_LE(after, before) << "the countdown started over";
    EXPECT_GT(after, before - 0.8f) << "only the slides' time has passed";
    // Going to the shop and back again cannot hold the offer open: it ends
    // once its time is used up.
    Tap("ContinueGemsButton");
    ASSERT_TRUE(WaitTappable("back_button"));
    Tap("back_button");
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Menu"; }, after + 2.0f))
        << "state " << State() << ", countdown " << CountdownLeft();
    EXPECT_EQ(Panel(), "Main_menu_panel");
    EXPECT_FALSE(Offer());
}

// The shop's video pays its diamonds and the run waits on the offer: back at
// it the player pays for the continue.
TEST_F(RunStateScene, ADiamondsVideoInTheShopLeavesTheOfferToBePaid)
{
    Open(platform::AdFillMode::Fill, 10);
    harness_->RunSeconds(1.0f);  // the first video loads
    PlayToTheOffer();
    // With a video loaded the offer shows the video: the diamonds route is
    // the shop's, which the offer's diamonds button opens when it shows.
    auto* gameplay = engine::FindObjectOfType<game::GamePlayPanelController>(true);
    ASSERT_NE(gameplay, nullptr);
    gameplay->ContinueForGems();
    harness_->Step(1);  // the slides start
    ASSERT_TRUE(WaitTappable("ShopVideoButton"));
    Tap("ShopVideoButton");
    ASSERT_TRUE(harness_->RunUntil([] { return game::SharedData::Diamonds() == 60; }, 8.0f))
        << State() << " " << Panel() << " " << game::DumpScreens().dump();
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(State(), "Continue");
    EXPECT_EQ(Panel(), "Shop_panel");
    Tap("back_button");
    ASSERT_TRUE(WaitTappable("ContinueDeclineButton"));
    gameplay->ContinueForGems();
    ASSERT_TRUE(WaitState("Running", 3.0f));
    EXPECT_EQ(game::SharedData::Diamonds(), 30);
    EXPECT_FALSE(Offer());
}

// Whatever ends the run while the shop is up, the menu comes back, with no
// offer left under it to go back to.
TEST_F(RunStateScene, ARunEndingUnderTheShopReachesTheMenu)
{
    Open(platform::AdFillMode::NoFill, 10);
    PlayToTheOffer();
    Tap("ContinueGemsButton");
    ASSERT_TRUE(WaitTappable("back_button"));
    game::GameManager::SetState(game::GameState::Finished);  // as any part of the game may
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Menu"; }, 3.0f));
    ASSERT_TRUE(WaitTappable("PlayButton"));
    EXPECT_EQ(Panel(), "Main_menu_panel");
    EXPECT_EQ(Depth(), 1);
    EXPECT_FALSE(Offer());
    EXPECT_EQ(game::Harness::FindActive("ContinuePopUp"), nullptr);
    harness_->KeyEscape();
    harness_->Step(2);
    EXPECT_EQ(Panel(), "Main_menu_panel") << "nothing to go back to";
    Tap("PlayButton");
    ASSERT_TRUE(WaitState("Running"));
    EXPECT_FALSE(Offer()) << "a new run starts without the old offer";
}

// ---- the device back key ------------------------------------------------------

TEST_F(RunStateScene, TheBackKeyPausesResumesAndAnswersNo)
{
    Open();
    StartRun();
    harness_->KeyEscape();
    ASSERT_TRUE(WaitTappable("ResumeButton"));
    EXPECT_EQ(State(), "Paused");
    EXPECT_EQ(Panel(), "Pause_panel");

    Tap("QuitButton");
    ASSERT_TRUE(WaitTappable("ConfirmYesButton"));
    harness_->KeyEscape();  // the question's No
    ASSERT_TRUE(WaitTappable("ResumeButton"));
    EXPECT_EQ(Panel(), "Pause_panel");
    EXPECT_EQ(State(), "Paused");

    harness_->KeyEscape();  // the pause panel's Resume
    harness_->Step(1);
    EXPECT_EQ(Panel(), "Gameplay_panel");
    EXPECT_EQ(State(), "UnPausing");
    harness_->KeyEscape();  // resuming: no pause, no back move
    harness_->Step(2);
    EXPECT_EQ(Panel(), "Gameplay_panel");
    ASSERT_TRUE(WaitState("Running", 2.0f));
    EXPECT_EQ(TimeScale(), 1.0f);
}

struct IgnoredCase
{
    const char* name;
    // Brings the game where the key must do nothing.
    std::function<void(RunStateScene&)> go;
};

void PrintTo(const IgnoredCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackKeyIgnored : public RunStateScene, public ::testing::WithParamInterface<IgnoredCase>
{
};

TEST_P(BackKeyIgnored, WhereABackMoveWouldLeaveTheRunBehind)
{
    Open();
    GetParam().go(*this);
    const std::string state = State();
    const std::string panel = Panel();
    const int depth = Depth();
    const bool offer = Offer();
    harness_->KeyEscape();
    harness_->Step(1);
    EXPECT_EQ(State(), state);
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(Depth(), depth);
    EXPECT_EQ(Offer(), offer);
}

INSTANTIATE_TEST_SUITE_P(Places, BackKeyIgnored,
                         ::testing::Values(IgnoredCase{"Menu", [](RunStateScene& scene)
                                                       { scene.RunSeconds(1.0f); }},
                                           IgnoredCase{"RunStarting",
                                                       [](RunStateScene& scene)
                                                       {
                                                           scene.RunSeconds(1.0f);
                                                           scene.Tap("PlayButton");
                                                           scene.RunSeconds(0.1f);
                                                       }},
                                           IgnoredCase{"ContinueOffer", [](RunStateScene& scene)
                                                       { scene.PlayToTheOffer(); }}));

}  // namespace

namespace
{
// The pause panel's Menu reloads the scene; the new scene's run must not
// reach into the old one's objects.
TEST_F(RunStateScene, ThePausesMenuThenPlayAgainStartsARun)
{
    Open();
    StartRun();
    Tap("PauseButton");
    ASSERT_TRUE(WaitTappable("MenuFadeButton"));
    Tap("MenuFadeButton");
    harness_->RunSeconds(4.0f);
    ASSERT_TRUE(WaitTappable("PlayButton", 10.0f));
    Tap("PlayButton");
    ASSERT_TRUE(WaitState("Running"));
    Tap("PauseButton");
    ASSERT_TRUE(WaitTappable("ResumeButton"));
    EXPECT_EQ(State(), "Paused");
}
}  // namespace

namespace
{
// The offer runs out while the screen slides to the shop: the shop, still
// arriving, leaves again with the run, and nothing of it stays over the menu.
TEST_F(RunStateScene, AnOfferRunningOutOnTheWayToTheShopEndsInTheMenu)
{
    Open(platform::AdFillMode::NoFill, 10);
    PlayToTheOffer();
    ASSERT_TRUE(harness_->RunUntil([] { return CountdownLeft() < 0.1f; }, 6.0f));
    Tap("ContinueGemsButton");
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Menu"; }, 3.0f)) << State();
    ASSERT_TRUE(WaitTappable("PlayButton"));
    harness_->RunSeconds(1.0f);
    EXPECT_EQ(Panel(), "Main_menu_panel");
    EXPECT_EQ(game::Harness::FindActive("Shop_panel"), nullptr);
    EXPECT_EQ(game::Harness::FindActive("Gameplay_panel"), nullptr);
    EXPECT_EQ(Depth(), 1);
}
}  // namespace

namespace
{
bool PauseButtonsPopping()
{
    engine::GameObject* group = game::Harness::FindActive("PauseMenuGroup");
    auto* animator = group ? group->GetComponent<engine::Animator>() : nullptr;
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Appear");
}

// The pause panel's buttons pop in as the panel comes up, however the pause
// was asked.
TEST_F(RunStateScene, ThePauseButtonsPopInWithThePanel)
{
    Open();
    StartRun();
    Tap("PauseButton");
    EXPECT_TRUE(harness_->RunUntil(&PauseButtonsPopping, 0.5f)) << "the pause button";
    ASSERT_TRUE(WaitTappable("ResumeButton"));
    Tap("ResumeButton");
    ASSERT_TRUE(WaitState("Running", 2.0f));
    harness_->Focus(false);
    EXPECT_TRUE(harness_->RunUntil(&PauseButtonsPopping, 0.5f)) << "focus loss";
    harness_->Focus(true);
}
}  // namespace

namespace
{
// Focus loss swaps the pause panel in at once, so its Resume can come in the
// very next frame: the run still resumes.
TEST_F(RunStateScene, AResumeInTheFrameAfterTheFocusPauseResumes)
{
    Open();
    StartRun();
    harness_->Focus(false);
    ASSERT_TRUE(harness_->RunUntil([] { return State() == "Paused"; }, 1.0f));
    harness_->Focus(true);
    harness_->KeyEscape();
    harness_->Step(1);
    ASSERT_EQ(State(), "UnPausing");
    ASSERT_TRUE(WaitState("Running", 2.0f)) << "state " << State();
    EXPECT_EQ(TimeScale(), 1.0f);
    Tap("PauseButton");
    EXPECT_TRUE(WaitTappable("ResumeButton")) << "and it pauses again";
}
}  // namespace

namespace
{
// ---- a waiting pause the run outgrows ---------------------------------------

// The cat drops into the lose area below the view: the run's fall, without
// waiting for a missed flight to come down.
void DropTheCat()
{
    const auto* area = engine::FindObjectOfType<game::LoseArea>();
    game::Cat* cat = game::GameManager::Cat();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(cat, nullptr);
    cat->transform().SetPosition(area->transform().position());
}

struct OutgrownCase
{
    const char* name;
    bool duringTheMove;  // tapped during the post-landing move, else on a standing cat
    bool payToContinue;  // the offer's diamonds answer, else No
};

void PrintTo(const OutgrownCase& c, std::ostream* os)
{
    *os << c.name;
}

class PauseOutgrown : public RunStateScene, public ::testing::WithParamInterface<OutgrownCase>
{
};

// A pause is tapped and the cat falls before it takes effect (during the
// camera's move, or in the frame the pause waits): the pause comes to
// nothing in the frame of the fall, its panel goes at once and the offer
// takes taps; an answered offer never meets the old pause again.
TEST_P(PauseOutgrown, ThePanelGoesWithTheFallAndTheOfferTakesTaps)
{
    const OutgrownCase& c = GetParam();
    Open();
    StartRun();
    if (c.duringTheMove)
    {
        LandAndCatchTheMove();
        Tap("PauseButton");
        ASSERT_TRUE(harness_->RunUntil([] { return Tappable("ResumeButton"); }, 2.0f));
        ASSERT_TRUE(CameraWorking()) << "the panel came in after the move: the case shows nothing";
    }
    else
    {
        Tap("PauseButton");
    }
    DropTheCat();
    ASSERT_TRUE(harness_->RunUntil([] { return State() != "Running"; }, 1.0f)) << State();
    ASSERT_EQ(State(), "Continue");
    EXPECT_FALSE(game::GameManager::Instance()->PausePending());
    EXPECT_EQ(Panel(), "Gameplay_panel");
    EXPECT_EQ(game::Harness::FindActive("Pause_panel"), nullptr) << "the panel outlives its pause";
    int frames = 0;
    ASSERT_TRUE(harness_->RunUntil(
        [&]
        {
            ++frames;
            return Offer() && Tappable("ContinueDeclineButton");
        },
        3.0f))
        << "state " << State() << ", panel " << Panel();
    std::cout << "[ measured ] the offer took taps " << frames << " frames after the fall\n";
    EXPECT_EQ(game::Harness::FindActive("Pause_panel"), nullptr);
    EXPECT_EQ(Depth(), 2) << "menu, gameplay";

    if (c.payToContinue)
    {
        Tap("ContinueGemsButton");
        ASSERT_TRUE(WaitState("Running", 2.0f));
        // Whatever the camera still does, the run stays live and unpaused.
        harness_->RunUntil([] { return !CameraWorking() && State() != "Running"; }, 3.0f);
        EXPECT_EQ(State(), "Running");
        EXPECT_EQ(Panel(), "Gameplay_panel");
        ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 3.0f));
    }
    else
    {
        Tap("ContinueDeclineButton");
        ASSERT_TRUE(WaitState("Menu", 6.0f)) << State() << " " << Panel();
        StartRun();
    }
    // And a pause asked now takes effect, with its panel.
    Tap("PauseButton");
    ASSERT_TRUE(harness_->RunUntil([] { return Answerable("ResumeButton"); }, 3.0f));
    EXPECT_EQ(State(), "Paused");
    EXPECT_EQ(Panel(), "Pause_panel");
}

INSTANTIATE_TEST_SUITE_P(Falls, PauseOutgrown,
                         ::testing::Values(OutgrownCase{"DuringTheMoveThenNo", true, false},
                                           OutgrownCase{"DuringTheMoveThenDiamonds", true, true},
                                           OutgrownCase{"OnAStandingCatThenNo", false, false},
                                           OutgrownCase{"OnAStandingCatThenDiamonds", false, true}),
                         [](const ::testing::TestParamInfo<OutgrownCase>& p)
                         { return p.param.name; });
}  // namespace
