// The daily reward on the real menu: the countdown's texts at the exact
// edges, the clock-set-back notice and its acknowledgement, the first run's
// reward made due and what a restart makes of it, the tutorial's 75.
#include <set>

#include "RewardScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace
{
using namespace reward_test;

struct CountdownCase
{
    const char* name;
    Ticks remaining;  // of the wait, at the still clock's now
    const char* text;
    bool due;
    bool notice;
};

class Countdown : public RewardScene, public ::testing::WithParamInterface<CountdownCase>
{
};

TEST_P(Countdown, ShowsTheWaitAndTheNoticeOnlyBeyondAFullInterval)
{
    const CountdownCase& c = GetParam();
    // The wait ends one interval after the last reward.
    Open({Iso(kNow + c.remaining - kInterval)}, true, std::string("countdown-") + c.name);
    Step(3);
    const nlohmann::json r = R();
    EXPECT_EQ(r["text"], c.text);
    EXPECT_EQ(r["due"], c.due);
    EXPECT_EQ(r["noticeShown"], c.notice);
    EXPECT_EQ(Active("RewardNoticePanel"), c.notice);
    // Raised above the notice's dim only while the notice is up.
    engine::Canvas* raised =
        engine::GameObject::Find("RewardButton")->GetComponent<engine::Canvas>();
    EXPECT_EQ(raised != nullptr, c.notice);
    if (raised)
    {
        EXPECT_TRUE(raised->overrideSorting());
        EXPECT_EQ(raised->sortingOrder(), game::DailyRewardController::NoticeSortingOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, Countdown,
    ::testing::Values(
        CountdownCase{"Interval", kInterval, "8:00:00", false, false},
        CountdownCase{"IntervalAndATick", kInterval + 1, "08:00:00.0000001", false, true},
        CountdownCase{"Hours",
                      7 * kHour + 5 * 60 * TicksPerSecond + 9 * TicksPerSecond + TicksPerSecond / 2,
                      "7:05:09", false, false},
        CountdownCase{"ATick", 1, "0:00:00", false, false},
        CountdownCase{"Now", 0, "Ready!", true, false},
        CountdownCase{"ADayBack", kInterval + 24 * kHour, "1.08:00:00", false, true}),
    [](const ::testing::TestParamInfo<CountdownCase>& p) { return std::string(p.param.name); });

TEST_F(RewardScene, AnUnreadableSavedTimeMakesTheRewardDue)
{
    Open({"half past lunch"}, true);
    Step(2);
    EXPECT_EQ(R()["due"], true);
    EXPECT_EQ(R()["text"], "Ready!");
}

TEST_F(RewardScene, TheOlderSavedFormIsStillRead)
{
    // The form saves had before ISO 8601: UTC with a space and no zone.
    Open({"2030-06-15 06:00:00"}, true);
    Step(2);
    EXPECT_EQ(R()["text"], "2:00:00");
}

TEST_F(RewardScene, AcknowledgingTheNoticeRestartsTheFullIntervalFromThatMoment)
{
    // The last reward an hour in the future: the clock was set back.
    Open({Iso(kNow + kHour)}, true);
    Step(3);
    ASSERT_TRUE(R()["noticeShown"]);
    EXPECT_EQ(R()["text"], "09:00:00");
    // Not due: the button does nothing while the notice is up.
    Tap("RewardButton");
    EXPECT_EQ(game::SharedData::Diamonds(), 75);
    EXPECT_FALSE(Shower().showerRunning());

    clock_.Advance(10 * TicksPerSecond);
    Tap("ImSorryButton");
    Step(1);
    const Ticks acknowledged = kNow + 10 * TicksPerSecond;
    EXPECT_FALSE(R()["noticeShown"]);
    EXPECT_FALSE(Active("RewardNoticePanel"));
    Step(1);  // the canvas goes at the end of the frame
    EXPECT_EQ(engine::GameObject::Find("RewardButton")->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(R()["lastRewardTime"], Iso(acknowledged));
    EXPECT_EQ(R()["text"], "8:00:00");
    clock_.Advance(TicksPerSecond);
    Step(1);
    EXPECT_EQ(R()["text"], "7:59:59");
    clock_.Advance(kInterval - TicksPerSecond);
    Step(1);
    EXPECT_EQ(R()["text"], "Ready!");
}

// The guided first run, started as the menu starts a pending tutorial's run
// (in tutorial mode Play does nothing while the spotlight waits on the
// reward), failed, and back in the menu.
void FailTheGuidedRun(game::Harness& harness)
{
    game::GameManager::is_in_tutorial = true;
    game::GameManager::Instance()->StartGame();
    ASSERT_TRUE(harness.RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 3.0f));
    game::GameManager::Instance()->GameFailState();
    ASSERT_TRUE(
        harness.RunUntil([] { return game::GameManager::State() == game::GameState::Menu; }, 5.0f));
    harness.Step(30);
}

TEST_F(RewardScene, AfterTheFirstRunTheRewardIsDueAtOnceAndARestartWaitsFromTheSavedTime)
{
    // A new installation: the first start saves "now" as the last reward.
    Open({std::nullopt, 75, false}, true);
    const std::string firstStart = R()["lastRewardTime"];
    EXPECT_EQ(firstStart, Iso(kNow));
    EXPECT_EQ(R()["text"], "8:00:00");

    // The guided first run, failed: the manager ends it the tutorial's way.
    ASSERT_NO_FATAL_FAILURE(FailTheGuidedRun(*harness_));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("givenSpecial", 0), 1);
    EXPECT_EQ(R()["due"], true);
    EXPECT_EQ(R()["text"], "Ready!");
    EXPECT_EQ(R()["lastRewardTime"], firstStart) << "made due in memory only";

    // Restarted before collecting it: due one interval after the saved time.
    game::GameManager::is_in_tutorial = false;
    clock_.Advance(kHour);
    Restart(true);
    EXPECT_EQ(R()["due"], false);
    EXPECT_EQ(R()["text"], "7:00:00");
}

TEST_F(RewardScene, TheFirstRunsRewardIsMadeDueOncePerInstallation)
{
    Open({Iso(kNow), 75, true}, true);
    ASSERT_NO_FATAL_FAILURE(FailTheGuidedRun(*harness_));
    EXPECT_EQ(R()["due"], false);
    EXPECT_EQ(R()["text"], "8:00:00");
}

TEST_F(RewardScene, TheTutorialsRewardPaysSeventyFiveWithoutTheDarkCover)
{
    Open({Iso(kNow - kInterval)}, true);
    game::GameManager::is_in_tutorial = true;
    Reward().makeAvailable();
    Tap("RewardButton");
    EXPECT_TRUE(Shower().showerRunning());
    EXPECT_EQ(GainShown(), 75);
    EXPECT_FALSE(Active("RewardBlackOut"));
    ASSERT_TRUE(RunUntilShowerEnds());
    EXPECT_EQ(game::SharedData::Diamonds(), 150);
    EXPECT_EQ(R()["lastRewardTime"], Iso(kNow));
}

}  // namespace
