// The rules under the rate prompt, the share button, the play-time events
// and the link guard, as tables of the cases that matter.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/FacebookLikeShare.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/RateThisGame.h"
#include "game/services/ServiceClients.h"
#include "game/services/ServicesBootstrap.h"
#include "game/services/SocialLinks.h"
#include "platform/RecordingAnalytics.h"
#include "platform/clock/CivilTime.h"
#include "platform/host/RecordingHost.h"
#include "support/TempDir.h"

namespace
{
using game::RateThisGame;
using platform::CivilTime;

// Checks small rules as tables, each row giving an input and the one outcome allowed. The date
// rules are called as plain static functions on values built by At, which leaves the seconds at
// their default. The others run in a fixture that opens temporary saved data and puts a recording
// host and recording analytics behind the shared pointers. There the proof is in what was
// recorded: shares, opened addresses and events. The recorders live as long as the test, so tables
// clear the relevant list before each row.
CivilTime At(int y, int mo, int d, int h, int mi)
{
    CivilTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    return t;
}

TEST(RatePromptDays, CountsCalendarDaysNotHours)
{
    struct Case
    {
        const char* name;
        CivilTime stored;
        CivilTime today;
        long long days;
    };
    // The time of day plays no part and the sign is kept. Two minutes across midnight count as 1,
    // while 47 hours that touch two dates also count as 1. The twenty years are 20 * 365 = 7300
    // days plus the five leap days of 2008 to 2024, so 7305.
    const Case cases[] = {
        {"23:59 then 00:01 is a day", At(2026, 3, 1, 23, 59), At(2026, 3, 2, 0, 1), 1},
        {"same day, morning to night", At(2026, 3, 2, 0, 0), At(2026, 3, 2, 23, 59), 0},
        {"47 hours over three dates", At(2026, 3, 1, 0, 30), At(2026, 3, 2, 23, 30), 1},
        {"over a month end", At(2026, 2, 28, 12, 0), At(2026, 3, 3, 8, 0), 3},
        {"over a year end", At(2026, 12, 31, 23, 0), At(2027, 1, 1, 1, 0), 1},
        {"a leap day counts", At(2028, 2, 28, 10, 0), At(2028, 3, 1, 10, 0), 2},
        {"clock set back", At(2026, 3, 5, 10, 0), At(2026, 3, 2, 10, 0), -3},
        {"twenty years ago", At(2006, 3, 2, 10, 0), At(2026, 3, 2, 10, 0), 7305},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateThisGame::CalendarDaysBetween(c.stored, c.today), c.days) << c.name;
}

TEST(RatePromptDate, ReadsWhatIsWrittenAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        bool readable;
    };
    // The whole text has to fit one format and name a real moment: 30 February, month 13 and hour
    // 25 fail on their values, while a missing time or one extra character at the end fails on the
    // shape.
    const Case cases[] = {
        {"2026-12-25 08:05:09", true},
        {"2006-01-01 00:00:00", true},
        {"", false},
        {"garbage", false},
        {"2026-13-01 00:00:00", false},
        {"2026-02-30 10:00:00", false},
        {"2026-12-25 25:00:00", false},
        {"2026-12-25", false},
        {"2026-12-25 08:05:09x", false},
        {"12/25/2026 8:05:09 AM", false},
    };
    for (const Case& c : cases)
    {
        CivilTime t;
        EXPECT_EQ(RateThisGame::ParseStoredDate(c.text, t), c.readable) << c.text;
    }
    CivilTime t;
    ASSERT_TRUE(RateThisGame::ParseStoredDate("2026-12-25 08:05:09", t));
    CivilTime expected = At(2026, 12, 25, 8, 5);
    // At sets no seconds, so the 9 is added by hand before whole values are compared.
    expected.second = 9;
    EXPECT_EQ(t, expected);
}

class WithSavedData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.Path()));
        game::ServiceClients::host = &host_;
        game::ServiceClients::analytics = &analytics_;
    }
    void TearDown() override
    {
        // The pointers are cleared before the recorders they point to are destroyed with the
        // fixture.
        game::ServiceClients::host = nullptr;
        game::ServiceClients::analytics = nullptr;
        engine::PlayerPrefs::Close();
    }
    testsupport::TempDir dir_;
    platform::RecordingHost host_;
    platform::RecordingAnalytics analytics_;
};

TEST_F(WithSavedData, ShareOnlyWhenThePageWasVisitedExactlyOnce)
{
    struct Case
    {
        int visited;
        bool shares;
    };
    // Exactly 1 is needed, not merely a nonzero count: 2 and -1 share nothing.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}})
    {
        host_.shares.clear();
        engine::PlayerPrefs::SetInt(game::SharedData::FACEBOOK_PAGE_VISITED, c.visited);
        game::FacebookLikeShare like;
        like.OnShareButtonClick();
        EXPECT_EQ(host_.shares.size(), c.shares ? 1u : 0u) << c.visited;
    }
}

TEST_F(WithSavedData, OnlyTheGamesOwnAddressesOpen)
{
    struct Case
    {
        std::string url;
        bool appInstalled;
        bool opens;
    };
    // An address has to match one of the game's own in full. The last row begins with a permitted
    // address and adds text, so a comparison of the beginning alone would let it through. The app
    // address also depends on the flag: the same text opens with true and is refused with false.
    const Case cases[] = {
        {game::SocialLinks::FacebookWebUrl, false, true},
        {game::SocialLinks::GamePageUrl, false, true},
        {game::SocialLinks::StoreUrl(), false, true},
        {game::SocialLinks::FacebookAppUrl, true, true},
        {game::SocialLinks::FacebookAppUrl, false, false},
        {"https://example.org/", false, false},
        {"file:///etc/passwd", false, false},
        {std::string(game::SocialLinks::FacebookWebUrl) + "; rm -rf ~", false, false},
    };
    for (const Case& c : cases)
    {
        host_.openedUrls.clear();
        EXPECT_EQ(game::SocialLinks::OpenOwn(c.url, c.appInstalled), c.opens) << c.url;
        // A refusal has to show in both places: false is returned and the host is asked to open
        // nothing.
        EXPECT_EQ(host_.openedUrls.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(WithSavedData, TheSocialPageOpensInTheAppOnlyWhenTheHostSaysItIsThere)
{
    struct Case
    {
        bool installed;
        const char* error;
        const char* opened;
    };
    // The app address needs a positive answer and no query error. In the last row the error
    // outweighs installed = true, and the web page opens instead.
    const Case cases[] = {
        {true, "", game::SocialLinks::FacebookAppUrl},
        {false, "", game::SocialLinks::FacebookWebUrl},
        {true, "no activity", game::SocialLinks::FacebookWebUrl},
    };
    for (const Case& c : cases)
    {
        host_.openedUrls.clear();
        host_.socialAppInstalled = c.installed;
        host_.queryError = c.error;
        game::SocialLinks::OpenFacebook();
        // One tap opens one address, not the app and then the web page; the assertion also guards
        // the index below.
        ASSERT_EQ(host_.openedUrls.size(), 1u);
        EXPECT_EQ(host_.openedUrls[0], c.opened) << c.installed << c.error;
    }
}

TEST_F(WithSavedData, PlayTimeEventsAtFiveTenAndThirtyMinutesThenNone)
{
    // The tracker keeps state that outlives the object, so it is cleared before counting starts.
    game::PlayTimeTracker::ResetLaunch();
    game::PlayTimeTracker tracker;
    std::vector<std::pair<int, std::string>> sent;
    std::size_t seen = 0;
    // One second at a time over 40 minutes of play.
    for (int second = 1; second <= 2400; ++second)
    {
        tracker.Count(1.0f);
        // Drains only the events added since the last pass, which pairs each name with the second
        // that produced it.
        for (; seen < analytics_.Events().size(); ++seen)
            sent.emplace_back(second, analytics_.Events()[seen].name);
    }
    // A mark fires once the time is past it, hence 301 and not 300. The five-minute count then
    // starts again from zero, giving 602, 903, 1204 and 1505. The ten-minute event comes once, and
    // the thirty-minute one at 1801 ends them all, so the five-minute event due at 1806 never
    // comes.
    const std::vector<std::pair<int, std::string>> expected = {
        {301, "gameplay_time_5min"},   {601, "gameplay_time_10min"}, {602, "gameplay_time_5min"},
        {903, "gameplay_time_5min"},   {1204, "gameplay_time_5min"}, {1505, "gameplay_time_5min"},
        {1801, "gameplay_time_30min"},
    };
    EXPECT_EQ(sent, expected);
    const platform::AnalyticsEvent* thirty = analytics_.Find("gameplay_time_30min");
    ASSERT_NE(thirty, nullptr);
    EXPECT_EQ(thirty->params.size(), 1u);
    EXPECT_EQ(thirty->Param("value"), "30 minutes");
    EXPECT_TRUE(analytics_.Find("gameplay_time_10min")->params.empty());
    EXPECT_TRUE(analytics_.Find("gameplay_time_5min")->params.empty());
    // A new scene in the same launch sends nothing more.
    game::PlayTimeTracker again;
    // Another 40 minutes on a fresh tracker add nothing, because the finished state belongs to the
    // launch and not to the object.
    for (int second = 0; second < 2400; ++second) again.Count(1.0f);
    EXPECT_EQ(analytics_.Events().size(), expected.size());
}

TEST_F(WithSavedData, TheStartUpCheckNamesWhatIsMissing)
{
    EXPECT_EQ(game::ServicesBootstrap::Check(dir_.Path()),
              game::ServicesBootstrap::Status::Available);
    EXPECT_EQ(game::ServicesBootstrap::Check(dir_.Path() + "/no/such/dir"),
              game::ServicesBootstrap::Status::DataDirectoryNotWritable);
    EXPECT_EQ(game::ServicesBootstrap::Check(""),
              game::ServicesBootstrap::Status::DataDirectoryNotWritable);
}

}  // namespace
