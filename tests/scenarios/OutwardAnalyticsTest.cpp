// Every analytics event the game sends, each made by a player's own path
// through the real game scene, headless, and read back from analytics.jsonl:
// its channel and exactly its values. The play-time events have their own
// test (they need half an hour of play).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplayBot.h"
#include "scenarios/OutwardScene.h"
#include "scenarios/TutorialScene.h"

namespace
{
using game::SharedData;
using nlohmann::json;
using Outcome = game::AutoplayBot::Outcome;

// Every event the game may write, with its channel.
const std::map<std::string, std::string> kChannels = {
    {"game_end", "attribution"},
    {"rewarded_video_continue", "attribution"},
    {"rewarded_video_gems", "attribution"},
    {"spending_gems_continue_gameplay", "attribution"},
    {"spending_gems_skins", "attribution"},
    {"gameplay_time_5min", "attribution"},
    {"gameplay_time_10min", "attribution"},
    {"gameplay_time_30min", "attribution"},
    {"Player_failed", "engine"},
    {"Character_purchase", "engine"},
};

// Declared ahead because EventCase points to a member function of this class, while the class
// itself needs EventCase as its parameter type.
class OutwardAnalytics;

// One row of the table below: the ads and diamonds to start with, the path to play and the event
// to look for afterwards.
struct EventCase
{
    const char* name;  // of the case
    platform::AdFillMode ads;
    int diamonds;
    void (OutwardAnalytics::*play)();
    const char* event;
    // The event's values, from the state dump once the path is played;
    // none: the path must not send it.
    std::function<json(const json& dump)> expected;
};

// googletest finds this by argument lookup and prints the case's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const EventCase& c, std::ostream* os)
{
    *os << c.name;
}

// The public methods are the paths the table points to, built from the protected steps. A failed
// ASSERT leaves only the method it stands in, so a path may run on after a failed step; the test
// body checks for that once the path returns.
class OutwardAnalytics : public outward::OutwardScene,
                         public ::testing::WithParamInterface<EventCase>
{
public:
    // Play, a landed jump, a miss: the continue offer is up.
    void PlayToTheOffer()
    {
        Tap("PlayButton");
        ASSERT_TRUE(harness->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));
        // The landed jump comes first so that the fall is reported with a jump count of at least
        // 1.
        const Outcome jump = bot.Jump(*harness);
        ASSERT_TRUE(jump == Outcome::Landed || jump == Outcome::Perfect);
        ASSERT_EQ(bot.Miss(*harness), Outcome::Fell);
        ASSERT_TRUE(harness->RunUntil(
            [] { return game::DumpScreens()["continueOfferShown"].get<bool>(); }, 5.0f));
        harness->RunSeconds(0.5f);  // the offer's buttons slide in
    }
    void DeclineTheOffer()
    {
        PlayToTheOffer();
        Tap("ContinueDeclineButton");
        ASSERT_TRUE(MenuShown());
    }
    // Needs ads that fill, since WatchTheVideo asserts that one is showing.
    void ContinueWithAVideo()
    {
        PlayToTheOffer();
        Tap("ContinueVideoButton");
        WatchTheVideo();
    }
    // Success is the run going on: the state has to be Running again within 3 seconds.
    void ContinueForDiamonds()
    {
        PlayToTheOffer();
        Tap("ContinueGemsButton");
        ASSERT_TRUE(harness->RunUntil(
            [] { return game::GameManager::State() == game::GameState::Running; }, 3.0f));
    }
    // Closed before its end: no reward, so no event.
    void CloseTheContinueVideoEarly()
    {
        PlayToTheOffer();
        Tap("ContinueVideoButton");
        CloseTheVideoEarly();
        ASSERT_TRUE(MenuShown());
    }
    // An unchanged balance shows that the early close paid nothing, beside the event that must be
    // absent.
    void CloseTheDiamondsVideoEarly()
    {
        OpenTheSkins();
        Tap("SkinsVideoButton");
        CloseTheVideoEarly();
        EXPECT_EQ(SharedData::Diamonds(), game::SharedData::DefaultDiamonds);
    }
    void WatchADiamondsVideo()
    {
        OpenTheSkins();
        Tap("SkinsVideoButton");
        WatchTheVideo();
        EXPECT_EQ(SharedData::Diamonds(), game::SharedData::DefaultDiamonds + 50);
    }
    // Needs a start balance of 500; the cat costs 100, which leaves 400.
    void BuyTheSecondCat()
    {
        OpenTheSkins();
        Tap("SkinTile_cat_02");
        harness->RunSeconds(0.35f);  // the preview swaps
        Tap("BuyButton");
        EXPECT_EQ(SharedData::Diamonds(), 500 - 100);
    }

protected:
    void OpenTheSkins()
    {
        Tap("SkinsButton");
        ASSERT_TRUE(PanelShown("Skins_panel"));
    }
    // Closes the ad by its button after one second and checks that it is gone.
    void CloseTheVideoEarly()
    {
        ASSERT_TRUE(harness->Dump()["adShowing"].get<bool>());
        harness->RunSeconds(1.0f);
        Tap("AdCloseButton");
        harness->RunSeconds(0.3f);
        EXPECT_FALSE(harness->Dump()["adShowing"].get<bool>());
    }
    // Touches nothing and waits up to 8 seconds for the ad to end by itself, then gives the game
    // another 0.3 seconds before the caller looks at the outcome.
    void WatchTheVideo()
    {
        ASSERT_TRUE(harness->Dump()["adShowing"].get<bool>());
        ASSERT_TRUE(
            harness->RunUntil([this] { return !harness->Dump()["adShowing"].get<bool>(); }, 8.0f));
        harness->RunSeconds(0.3f);
    }
    game::AutoplayBot bot;
};

// A lambda with no stated return type cannot return a braced list. Passing the list through this
// parameter makes it json, and pairs that start with a string become an object: {{"value", "1"}}
// turns into {"value": "1"}.
json Fixed(json values)
{
    return values;
}

// Events carry vectors as text with two decimals, so the expected value is formatted likewise: x
// 1.5 and y -2 give "(1.50, -2.00)", or "(1.50, -2.00, 0.00)" with z.
std::string Vector(const json& v, bool withZ)
{
    char text[96];
    if (withZ)
        std::snprintf(text, sizeof text, "(%.2f, %.2f, 0.00)", v["x"].get<double>(),
                      v["y"].get<double>());
    else
        std::snprintf(text, sizeof text, "(%.2f, %.2f)", v["x"].get<double>(),
                      v["y"].get<double>());
    return text;
}

// The fall as the offer finds it: the two poles the jump was between, the
// miss's force, the run's counts.
json FallValues(const json& d)
{
    // The dump is const, so indexing does not add what is absent: both poles and their keys must
    // be there.
    std::string from = d["poles"][0]["platform"];
    std::string to = d["poles"][1]["platform"];
    return {{"pole_from_size", from},
            {"pole_from_pos", Vector(d["poles"][0], true)},
            {"pole_to_size", to},
            {"pole_to_pos", Vector(d["poles"][1], true)},
            {"fired_with_force", Vector(d["slingshot"]["firedWithForce"], false)},
            {"active_item", d["itemsManager"]["lastActive"]},
            {"played_games", 0},
            {"current_jump", d["jumpNumber"]},
            {"used_continue", false}};
}

TEST_P(OutwardAnalytics, APlayersPathSendsItsEventOnceWithExactlyItsValuesOrNotAtAll)
{
    const EventCase& c = GetParam();
    // Ads and saved diamonds must be set before Open, which copies the ad mode into the harness
    // options and starts the game on the saved data.
    ads = c.ads;
    const int diamonds = c.diamonds;
    Save([diamonds] { engine::PlayerPrefs::SetInt(SharedData::PLAYER_DIAMONDS, diamonds); });
    Open();
    (this->*c.play)();
    // A path that broke off would only bring misleading event failures after its own.
    if (HasFatalFailure())
        return;
    // Taken right after the path, so for the fall the offer is still up and the poles and the shot
    // are those the event described.
    const json dump = harness->Dump();

    const auto found = Events(c.event);
    if (!c.expected)
    {
        // Comparing whole vectors, not sizes, makes a failure print the events that should not
        // have been sent.
        EXPECT_EQ(found, std::vector<json>{});
        return;
    }
    // Fatal, because the lines below read the first element.
    ASSERT_EQ(found.size(), 1u) << c.event;
    EXPECT_EQ(found[0]["kind"], kChannels.at(c.event));
    // The whole object is compared, so a parameter too many fails as surely as a wrong one.
    EXPECT_EQ(found[0]["params"], c.expected(dump)) << found[0];
    // Event is a plain char pointer; the std::string makes this compare text, not addresses.
    if (c.event == std::string("Player_failed"))
    {
        // The expected values come from the game's own state, so an empty name or a zero force
        // could match on both sides. These checks rule that out; rfind from position 0 returns 0
        // only if the text starts with the prefix.
        EXPECT_EQ(found[0]["params"]["pole_from_size"].get<std::string>().rfind("platform_", 0),
                  0u);
        EXPECT_GE(found[0]["params"]["current_jump"], 1);
        EXPECT_NE(found[0]["params"]["fired_with_force"], "(0.00, 0.00)");
    }
    // Nothing the game does not mean to send, and each on its own channel.
    for (const json& line : Events())
    {
        const auto known = kChannels.find(line["name"]);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(known, kChannels.end()) << line;
        EXPECT_EQ(line["kind"], known->second) << line;
    }
}

using A = OutwardAnalytics;
using Fill = platform::AdFillMode;
// A case with nullptr for its values expects no such event. Buying a cat sends two events, so the
// same path appears twice, once for each. The case names become part of the test names and must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Events, OutwardAnalytics,
    ::testing::Values(
        EventCase{"GameEnd", Fill::Fill, SharedData::DefaultDiamonds, &A::DeclineTheOffer,
                  "game_end",
                  [](const json&) {
                      return Fixed({{"value", "1"}});
                  }},
        EventCase{"ContinueVideo", Fill::Fill, SharedData::DefaultDiamonds, &A::ContinueWithAVideo,
                  "rewarded_video_continue",
                  [](const json&) {
                      return Fixed({{"purpose", "continue game_continue"}});
                  }},
        EventCase{"ContinueVideoClosedEarly", Fill::Fill, SharedData::DefaultDiamonds,
                  &A::CloseTheContinueVideoEarly, "rewarded_video_continue", nullptr},
        EventCase{"DiamondsVideoClosedEarly", Fill::Fill, SharedData::DefaultDiamonds,
                  &A::CloseTheDiamondsVideoEarly, "rewarded_video_gems", nullptr},
        EventCase{"DiamondsVideo", Fill::Fill, SharedData::DefaultDiamonds, &A::WatchADiamondsVideo,
                  "rewarded_video_gems",
                  [](const json&) {
                      return Fixed({{"purpose", "get diamonds"}});
                  }},
        EventCase{"ContinueForDiamonds", Fill::NoFill, SharedData::DefaultDiamonds,
                  &A::ContinueForDiamonds, "spending_gems_continue_gameplay",
                  [](const json&) {
                      return Fixed({{"price", "30"}, {"description", "continue gameplay"}});
                  }},
        EventCase{"SkinSpending", Fill::Fill, 500, &A::BuyTheSecondCat, "spending_gems_skins",
                  [](const json&) {
                      return Fixed({{"price", "100"},
                                    {"description", "buying character"},
                                    {"name", "cat_02"}});
                  }},
        EventCase{"SkinPurchase", Fill::Fill, 500, &A::BuyTheSecondCat, "Character_purchase",
                  [](const json&) {
                      return Fixed({{"character_name", "cat_02"}, {"buy_order", 2}});
                  }},
        EventCase{"Fall", Fill::Fill, SharedData::DefaultDiamonds, &A::PlayToTheOffer,
                  "Player_failed", &FallValues}),
    [](const ::testing::TestParamInfo<EventCase>& testInfo)
    { return std::string(testInfo.param.name); });

// The guided first run is no run of the player's own: it ends without
// "game_end", and its fall is reported like any other.
using GuidedRunAnalytics = tutorial_test::TutorialScene;

TEST_F(GuidedRunAnalytics, TheGuidedRunEndsWithoutGameEnd)
{
    Start();
    PlayGuidedRun();
    // This fixture is not an OutwardScene, so the events are read straight from its own data
    // directory.
    EXPECT_EQ(outward::AnalyticsLines(dir_, "game_end").size(), 0u);
    EXPECT_EQ(outward::AnalyticsLines(dir_, "Player_failed").size(), 1u);
}

}  // namespace
