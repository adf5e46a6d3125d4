// The play-time events' clock on the real game scene: only unpaused play in
// a run counts, and the events land in analytics.jsonl with their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/services/PlayTimeTracker.h"
#include "game/world/AutoplaySession.h"
#include "scenarios/OutwardScene.h"

namespace
{
using game::GameManager;
using game::GameState;
using game::PlayTimeTracker;

// The test's own clock of play (game time while a run is on, from its start
// to its finish, falls included; summed in double) and where on it the
// tracker's marks fell.
class LivePlayClock : public engine::Component
{
public:
    PlayTimeTracker* tracker = nullptr;
    double seconds = 0.0;
    std::vector<double> fiveMinutes;
    double tenMinutes = -1.0;
    double thirtyMinutes = -1.0;

    void Update() override
    {
        const GameState state = GameManager::State();
        if (state != GameState::Menu && state != GameState::Finished &&
            state != GameState::FirstFinished)
            seconds += engine::Time::deltaTime();
        if (tracker->time5min < lastFive)
            fiveMinutes.push_back(seconds);
        lastFive = tracker->time5min;
        if (PlayTimeTracker::triggered10min && tenMinutes < 0.0)
            tenMinutes = seconds;
        if (PlayTimeTracker::triggered30min && thirtyMinutes < 0.0)
            thirtyMinutes = seconds;
    }

private:
    double lastFive = 0.0;
};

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
    const double atMenu = Tracker().time;
    harness->RunSeconds(3.0f);
    EXPECT_DOUBLE_EQ(Tracker().time, atMenu) << "the menu counted";

    StartRun();
    const double atStart = Tracker().time;
    harness->RunSeconds(2.0f);  // the cat waits on its first pole
    const double played = Tracker().time - atStart;
    EXPECT_NEAR(played, 2.0f, 0.1f);

    Tap("PauseButton");
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::State() == GameState::Paused; }, 2.0f));
    const double atPause = Tracker().time;
    const float storedAtPause = game::SharedData::totalPlayTime;
    // Ten minutes on the pause panel a breath before the five-minute mark.
    Tracker().time5min = 299.9;
    harness->RunSeconds(600.0f);
    EXPECT_DOUBLE_EQ(Tracker().time, atPause) << "the pause counted";
    EXPECT_FLOAT_EQ(game::SharedData::totalPlayTime, storedAtPause) << "the player's total grew";
    EXPECT_TRUE(Events("gameplay_time_5min").empty());
    // Resumed, the mark comes within the next second of play.
    Tap("ResumeButton");
    ASSERT_TRUE(harness->RunUntil([] { return GameManager::State() == GameState::Running; }, 3.0f));
    harness->RunSeconds(1.0f);
    EXPECT_EQ(Events("gameplay_time_5min").size(), 1u);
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

// More than half an hour of the bot's play, run after run. At each run's
// end the events sent so far are the marks the live play has passed; the
// thirty-minute one is the last, even five minutes of play later.
TEST_F(OutwardPlayTime, HalfAnHourOfRealPlaySendsEachMarkOnceAndNothingAfterTheLast)
{
    // A player who has rated: no prompt between the runs.
    Save([] { engine::PlayerPrefs::SetInt(game::SharedData::ANDROID_RATE_GAME_POPUP_CLICKED, 1); });
    Open();
    LivePlayClock& live = engine::GameObject::Create("LivePlayClock").AddComponent<LivePlayClock>();
    live.tracker = &Tracker();
    game::AutoplayOptions one;
    one.runs = 1;
    one.landingsPerRun = 60;
    constexpr double kBeyond = 1800.0 + 300.0 + 60.0;
    int runs = 0;
    while (live.seconds < kBeyond && runs < 60)
    {
        one.seed = static_cast<std::uint64_t>(++runs);
        ASSERT_EQ(game::AutoplaySession(*harness, one).Play().runs, 1);
        ASSERT_TRUE(MenuShown());
        const double played = live.seconds;
        SCOPED_TRACE(testing::Message() << "run " << runs << ", " << played << " s played");
        // A run that ends right at a mark is not checked.
        const double toMark = std::fmod(played, 300.0);
        if (std::min(toMark, 300.0 - toMark) < 0.5)
            continue;
        const std::size_t marks = static_cast<std::size_t>(played / 300.0);
        EXPECT_EQ(Events("gameplay_time_5min").size(), std::min<std::size_t>(marks, 6));
        EXPECT_EQ(Events("gameplay_time_10min").size(), played > 600.0 ? 1u : 0u);
        EXPECT_EQ(Events("gameplay_time_30min").size(), played > 1800.0 ? 1u : 0u);
    }
    ASSERT_GE(live.seconds, kBeyond) << "in " << runs << " runs";
    // Each mark at its minute of play, give or take a frame or two at each
    // run's start and end, where the two clocks see the state change.
    const auto expectAt = [runs](double at, double mark, const char* what)
    { EXPECT_NEAR(at, mark, runs * 2.0 / 60.0) << what; };
    // The sixth comes in the thirty-minute event's frame, just before it.
    ASSERT_EQ(live.fiveMinutes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) expectAt(live.fiveMinutes[i], 300.0 * (i + 1), "5 min");
    expectAt(live.tenMinutes, 600.0, "10 min");
    expectAt(live.thirtyMinutes, 1800.0, "30 min");
    RecordProperty("live_play_seconds", std::to_string(live.seconds));
    RecordProperty("runs", runs);
    // The thirty-minute event is the last play-time line of the file.
    const auto all = Events();
    const auto last =
        std::find_if(all.rbegin(), all.rend(),
                     [](const nlohmann::json& j)
                     { return j["name"].get<std::string>().rfind("gameplay_", 0) == 0; });
    ASSERT_NE(last, all.rend());
    EXPECT_EQ((*last)["name"], "gameplay_time_30min");
    EXPECT_LT(Tracker().time, 1800.1) << "the counting stopped at the mark";
}

}  // namespace
