/*
 * Checks two analytics sinks: one that appends each event as a JSON line to a file, and one that
 * keeps events in memory for lookup. The file tests send events and then read the file back,
 * mostly parsed and once as raw text where the order of the keys matters. The memory tests send
 * through the IAnalytics interface and query the concrete class. Both sinks tell attribution
 * events from engine events by their kind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <vector>

#include "engine/core/Log.h"
#include "platform/JsonlAnalytics.h"
#include "platform/RecordingAnalytics.h"
#include "support/TempDir.h"

using platform::AnalyticsKind;
using platform::JsonlAnalytics;
using platform::RecordingAnalytics;

namespace
{

// Gives each test a directory of its own, removed afterwards, so the line counts start from an
// empty file.
class JsonlAnalyticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::UniqueDir("analytics");
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to a
        // path without a directory.
        ASSERT_FALSE(std::string(dir).empty());
        engine::Log::SetEcho(false);
        // The log is shared by the whole process. Without clearing it, lines from earlier tests
        // would count towards the single log line expected by the missing-directory test.
        engine::Log::ClearHistory();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
    // Every line of the file, parsed; a line that is not JSON fails the test.
    std::vector<nlohmann::json> Lines() const
    {
        // The file is opened anew on each call, so the result shows what is on disk at that
        // moment, even while a sink still holds it open.
        std::ifstream in(dir + "/" + JsonlAnalytics::kFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::string dir;
};

TEST_F(JsonlAnalyticsTest, WritesOneFlushedLinePerEventWithTheirKinds)
{
    JsonlAnalytics analytics(dir);
    ASSERT_TRUE(analytics.IsOpen());
    analytics.SendAttributionEvent("spending_gems_continue_gameplay",
                                   {{"price", "30"}, {"description", "continue gameplay"}});
    // Read while the sink is still open: each line must already be on disk.
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "attribution");
    EXPECT_EQ(lines[0]["name"], "spending_gems_continue_gameplay");
    EXPECT_EQ(lines[0]["params"],
              (nlohmann::json{{"price", "30"}, {"description", "continue gameplay"}}));

    // The text value is spelled out as std::string because a bare literal is a pointer, which can
    // also convert to bool; this way the intended value type is certain.
    analytics.SendEngineEvent("Player_failed", {{"played_games", 12},
                                                {"used_continue", true},
                                                {"power", 0.1f},
                                                {"active_item", std::string("None")}});
    analytics.SendAttributionEvent("gameplay_time_5min");
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const nlohmann::json& failed = lines[1];
    EXPECT_EQ(failed["kind"], "engine");
    EXPECT_TRUE(failed["params"]["played_games"].is_number_integer());
    EXPECT_EQ(failed["params"]["played_games"], 12);
    EXPECT_TRUE(failed["params"]["used_continue"].is_boolean());
    EXPECT_EQ(failed["params"]["used_continue"], true);
    // Widened to double, 0.1f would print as 0.10000000149011612. Comparing the dumped text shows
    // that the short form is written.
    EXPECT_EQ(failed["params"]["power"].dump(), "0.1");
    EXPECT_EQ(failed["params"]["active_item"], "None");
    // An event sent without parameters still gets an empty object, so readers can index params in
    // every line.
    EXPECT_TRUE(lines[2]["params"].is_object());
    EXPECT_TRUE(lines[2]["params"].empty());
}

TEST_F(JsonlAnalyticsTest, ParametersKeepTheOrderTheyWereSentIn)
{
    JsonlAnalytics analytics(dir);
    // Not alphabetical on purpose: a sorted container would reorder them.
    platform::AnalyticsValues values{{"pole_from_size", std::string("Platform_1.4")},
                                     {"current_jump", 3}};
    values["active_item"] = std::string("None");
    values["current_jump"] = 4;  // setting again keeps the first place
    analytics.SendEngineEvent("Player_failed", values);
    // The raw line is searched because nlohmann::json sorts the keys of an object when parsing,
    // which would hide the order in the file.
    std::ifstream in(dir + "/" + JsonlAnalytics::kFileName);
    std::string line;
    std::getline(in, line);
    const auto a = line.find("pole_from_size");
    const auto b = line.find("current_jump");
    const auto c = line.find("active_item");
    // Only the last key needs this check. A key that is not found yields npos, the largest
    // position, so a missing first or second key already fails its comparison, while a missing
    // third would pass.
    ASSERT_NE(c, std::string::npos) << line;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(Lines()[0]["params"]["current_jump"], 4);
}

TEST_F(JsonlAnalyticsTest, TimeIsUtcIsoOfTheMomentOfSending)
{
    using namespace std::chrono;
    // The parsed stamp loses its milliseconds, so the lower bound is cut to whole seconds too. An
    // event sent at 10.7 s is read back as 10, which would lie before an uncut bound of 10.6.
    const auto before = floor<seconds>(system_clock::now());
    JsonlAnalytics(dir).SendAttributionEvent("game_end", {{"value", "1"}});
    const auto after = system_clock::now();

    const std::string time = Lines().at(0)["time"];
    // The match holds iterators into the string it was made from, so the time has to be a named
    // variable that outlives it.
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        time, m, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.\d{3}Z)")))
        << time;
    std::tm utc{};
    // std::tm counts years from 1900 and months from 0.
    utc.tm_year = std::stoi(m[1]) - 1900;
    utc.tm_mon = std::stoi(m[2]) - 1;
    utc.tm_mday = std::stoi(m[3]);
    utc.tm_hour = std::stoi(m[4]);
    utc.tm_min = std::stoi(m[5]);
    utc.tm_sec = std::stoi(m[6]);
    // timegm reads the fields as UTC. mktime would take them as local time and shift the result by
    // the machine's offset.
    const auto stamped = system_clock::from_time_t(timegm(&utc));
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);
}

TEST_F(JsonlAnalyticsTest, AppendsAcrossSessionsAndSurvivesAwkwardValues)
{
    // The temporary sink is destroyed at the end of this statement, so the next one opens a file
    // that already holds a line and must add to it.
    JsonlAnalytics(dir).SendAttributionEvent("first");
    {
        JsonlAnalytics analytics(dir);
        // JSON has no way to write NaN or infinity; both are expected back as null.
        analytics.SendEngineEvent("odd", {{"nan", std::numeric_limits<float>::quiet_NaN()},
                                          {"inf", std::numeric_limits<float>::infinity()}});
        // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that is cut short
        // here. Each must come back as the replacement character, bytes ef bf bd. The line break
        // inside the value has to be escaped, or the event would spread over two lines and break
        // the count of three.
        analytics.SendAttributionEvent("bad \xff utf8", {{"quote\"key", "line\nbreak \xc3"}});
    }
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_TRUE(lines[1]["params"]["nan"].is_null());
    EXPECT_TRUE(lines[1]["params"]["inf"].is_null());
    EXPECT_EQ(lines[2]["name"], "bad \xef\xbf\xbd utf8");
    EXPECT_EQ(lines[2]["params"]["quote\"key"], "line\nbreak \xef\xbf\xbd");
}

TEST_F(JsonlAnalyticsTest, AMissingDirectoryDropsEventsWithOneLogLine)
{
    // The parent exists but the subdirectory does not, and the sink is expected to stay closed
    // rather than create it. Both sends must then return quietly, with one log line in total.
    JsonlAnalytics analytics(dir + "/missing");
    EXPECT_FALSE(analytics.IsOpen());
    analytics.SendAttributionEvent("game_end", {{"value", "1"}});
    analytics.SendEngineEvent("Character_purchase", {{"buy_order", 2}});
    EXPECT_EQ(engine::Log::Count("Analytics: cannot open"), 1u);
}

TEST(RecordingAnalyticsTest, KeepsEventsInOrderAndFindsThemByName)
{
    RecordingAnalytics analytics;
    platform::IAnalytics& client = analytics;
    client.SendAttributionEvent("gameplay_time_5min");
    client.SendEngineEvent("Character_purchase",
                           {{"character_name", std::string("Cat_07")}, {"buy_order", 3}});
    client.SendAttributionEvent("gameplay_time_5min", {{"n", "2"}});

    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Count("gameplay_time_5min"), 2u);
    EXPECT_EQ(analytics.Count("never"), 0u);
    EXPECT_EQ(analytics.Find("never"), nullptr);
    // Comparing addresses shows that the stored event itself is returned: Find gives the first
    // match and FindLast the last.
    EXPECT_EQ(analytics.Find("gameplay_time_5min"), &analytics.Events()[0]);
    EXPECT_EQ(analytics.FindLast("gameplay_time_5min"), &analytics.Events()[2]);
    EXPECT_EQ(analytics.FindAll("gameplay_time_5min").size(), 2u);

    const platform::AnalyticsEvent* purchase = analytics.Find("Character_purchase");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->kind, AnalyticsKind::Engine);
    EXPECT_EQ(purchase->Param("character_name"), "Cat_07");
    EXPECT_EQ(purchase->Param("buy_order"), "3");
    // Param gives text whatever the type, while params keeps the value as sent; std::get throws if
    // it is not held as an int.
    EXPECT_EQ(std::get<int>(purchase->params.at("buy_order")), 3);
    EXPECT_EQ(analytics.Events()[2].kind, AnalyticsKind::Attribution);
    EXPECT_EQ(analytics.Events()[2].Param("n"), "2");
    EXPECT_FALSE(analytics.Events()[0].HasParam("n"));

    analytics.Clear();
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(AnalyticsEventTest, ParamWritesEveryValueTypeAsText)
{
    const platform::AnalyticsEvent event{
        AnalyticsKind::Engine,
        "e",
        {{"i", -4}, {"f", 2.5f}, {"yes", true}, {"no", false}, {"s", std::string("x y")}}};
    // A missing key reads as empty text, just as an empty value would, so HasParam is the way to
    // tell whether a parameter was sent.
    const std::pair<const char*, const char*> expected[] = {
        {"i", "-4"}, {"f", "2.5"}, {"yes", "true"}, {"no", "false"}, {"s", "x y"}, {"absent", ""}};
    for (const auto& [key, text] : expected) EXPECT_EQ(event.Param(key), text) << key;
}

}  // namespace
