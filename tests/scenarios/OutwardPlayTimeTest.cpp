// The play-time events' clock on the real game scene: only unpaused play in
// a run counts, and the events land in analytics.jsonl with their values.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/services/PlayTimeTracker.h"
#include "scenarios/OutwardScene.h"

namespace
{
using game::GameManager;
using game::GameState;
using game::PlayTimeTracker;

class OutwardPlayTime : public outward::OutwardScene
{
protected:
    PlayTimeTracker& Tracker()
    {
        auto* tracker = engine::FindObjectOfType<PlayTimeTracker>();
        EXPECT_NE(tracker, nullptr);
        return *tracker;
    }
    void StartRun()
    {
        Tap("PlayButton");
        ASSERT_TRUE(
            harness->RunUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));
    }
};

TEST_F(OutwardPlayTime, OnlyUnpausedPlayInARunCounts)
{
    Open();
    const float atMenu = Tracker().time;
    harness->RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(Tracker().time, atMenu) << "the menu counted";

    StartRun();
    const float atStart = Tracker().time;
    harness->RunSeconds(2.0f);  // the cat waits on its first pole
    const float played = Tracker().time - atStart;
    EXPECT_NEAR(played, 2.0f, 0.1f);

    Tap("PauseButton");
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::State() == GameState::Paused; }, 2.0f));
    const float atPause = Tracker().time;
    harness->RunSeconds(5.0f);
    EXPECT_FLOAT_EQ(Tracker().time, atPause) << "the pause counted";
}

TEST_F(OutwardPlayTime, TheEventsReachTheAnalyticsFileWithTheirValues)
{
    Open();
    StartRun();
    // Just short of each mark, then a second of real play crosses them,
    // the five-minute one first (the thirty-minute one ends the counting).
    PlayTimeTracker& tracker = Tracker();
    tracker.time5min = 299.7f;
    tracker.time = 1799.5f;
    harness->RunSeconds(1.0f);
    const auto five = Events("gameplay_time_5min");
    const auto thirty = Events("gameplay_time_30min");
    const auto ten = Events("gameplay_time_10min");
    ASSERT_EQ(five.size(), 1u);
    ASSERT_EQ(ten.size(), 1u);
    ASSERT_EQ(thirty.size(), 1u);
    EXPECT_TRUE(five[0]["params"].empty()) << five[0];
    EXPECT_TRUE(ten[0]["params"].empty()) << ten[0];
    EXPECT_EQ(thirty[0]["params"], nlohmann::json({{"value", "30 minutes"}})) << thirty[0];
    // After the thirty-minute event nothing more, not even five minutes on.
    tracker.time5min = 299.5f;
    harness->RunSeconds(2.0f);
    EXPECT_EQ(Events("gameplay_time_5min").size(), 1u);
}

}  // namespace
