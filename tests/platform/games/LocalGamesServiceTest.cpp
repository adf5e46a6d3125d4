// The local games service: answers on a later frame, the modes of reaching
// it, steps kept per user in its own file, and a damaged file.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/games/GamesServiceScreen.h"
#include "platform/games/LocalGamesService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace
{
using platform::GamesServiceMode;
using platform::LocalGamesService;

// The number is the steps needed and the flag marks a developer achievement. "id-once" needs a
// single step, so it is unlocked by a report rather than counted up.
platform::GamesServiceCatalog Catalog()
{
    platform::GamesServiceCatalog c;
    c.achievements = {
        {"id-once", "once", 1, false}, {"id-ten", "ten", 10, false}, {"id-dev", "dev", 5, true}};
    c.leaderboardId = "id-board";
    return c;
}

class LocalGamesServiceTest : public testsupport::EngineFixture
{
protected:
    // Signed in, the answer delivered.
    void SignIn(LocalGamesService& s)
    {
        // The callback writes to this local, so the frames must run before the helper returns. A
        // refused sign-in leaves it false and fails just like a missing answer.
        bool answered = false;
        s.Authenticate([&](bool ok) { answered = ok; });
        Frames(30);
        ASSERT_TRUE(answered);
    }
    // Belongs to the fixture, so a second service in the same test can open the folder the first
    // one wrote.
    testsupport::TempDir dir_;
};

TEST_F(LocalGamesServiceTest, AnswersComeOnALaterFrameNeverDuringTheCall)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    s.Open("");
    int signIns = 0;
    s.Authenticate([&](bool) { ++signIns; });
    EXPECT_EQ(signIns, 0);
    // Stops two frames short of the wait at 60 frames a second; the four frames that follow end
    // two past it, so rounding by a frame does not matter.
    Frames(static_cast<int>(LocalGamesService::kSignInSeconds * 60) - 2);
    EXPECT_EQ(signIns, 0);  // sign-in takes its time
    Frames(4);
    EXPECT_EQ(signIns, 1);
    int reports = 0;
    s.IncrementAchievement("id-ten", 1, [&](bool ok) { reports += ok ? 1 : 0; });
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(s.Progress("id-ten").steps, 1);  // accepted at once, answered later
    Frames(1);
    EXPECT_EQ(reports, 1);
}

TEST_F(LocalGamesServiceTest, TheModeDecidesSignInAndLoads)
{
    struct Case
    {
        GamesServiceMode mode;
        bool signsIn;
    };
    for (const Case c :
         {Case{GamesServiceMode::Online, true}, Case{GamesServiceMode::Offline, false}})
    {
        LocalGamesService s(Catalog(), c.mode, 1);
        s.Open("");
        // Starts as the opposite of what is expected, so an answer that never comes fails the
        // test. `loaded` and `entries` below work the same way.
        bool answer = !c.signsIn;
        s.Authenticate([&](bool ok) { answer = ok; });
        Frames(30);
        EXPECT_EQ(answer, c.signsIn) << platform::GamesServiceModeName(c.mode);
        EXPECT_EQ(s.LocalUser().authenticated, c.signsIn);
        bool loaded = !c.signsIn;
        std::size_t entries = 99;
        s.LoadAchievements(
            [&](bool ok, const std::vector<platform::AchievementEntry>& e)
            {
                loaded = ok;
                entries = e.size();
            });
        Frames(30);
        EXPECT_EQ(loaded, c.signsIn);
        // The load counts the developer entry too, hence three; a refused load hands over an empty
        // list.
        EXPECT_EQ(entries, c.signsIn ? 3u : 0u);
    }
}

TEST_F(LocalGamesServiceTest, FlakyFailsAtRandomTheSameWayForTheSameSeed)
{
    // Each call builds a new service, so equal seeds start from the same random state and must
    // give the same run of answers.
    auto outcomes = [this](std::uint64_t seed)
    {
        LocalGamesService s(Catalog(), GamesServiceMode::Flaky, seed);
        s.Open("");
        std::vector<bool> out;
        for (int i = 0; i < 24; ++i)
        {
            s.Authenticate([&](bool ok) { out.push_back(ok); });
            // Each sign-in is answered before the next begins, which keeps the outcomes in order.
            Frames(30);
        }
        return out;
    };
    const std::vector<bool> a = outcomes(5);
    EXPECT_EQ(a, outcomes(5));
    int successes = 0;
    for (bool ok : a) successes += ok ? 1 : 0;
    // Equal runs alone would also pass if every sign-in failed or none was answered; 4 to 20
    // successes out of 24 show a real mixture.
    EXPECT_GT(successes, 3);
    EXPECT_LT(successes, 21);
}

TEST_F(LocalGamesServiceTest, StepsStopAtTheTargetWhichCompletesTheAchievement)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    s.Open("");
    bool refused = true;
    s.IncrementAchievement("id-ten", 3, [&](bool ok) { refused = !ok; });
    Frames(1);
    EXPECT_TRUE(refused);  // nobody signed in: nothing is kept
    EXPECT_EQ(s.Progress("id-ten").steps, 0);

    SignIn(s);
    struct Step
    {
        int add;
        int steps;
        bool done;
    };
    // The steps run 0 + 4 = 4, 4 + 5 = 9, 9 + 0 = 9, then 9 + 1 = 10, which completes it. The last
    // 7 would make 17 but is held at 10.
    for (const Step& st : {Step{4, 4, false}, Step{5, 9, false}, Step{0, 9, false},
                           Step{1, 10, true}, Step{7, 10, true}})
    {
        s.IncrementAchievement("id-ten", st.add, nullptr);
        EXPECT_EQ(s.Progress("id-ten").steps, st.steps);
        // An empty completion time means not completed yet.
        EXPECT_EQ(!s.Progress("id-ten").completedAt.empty(), st.done);
    }
    // An unlock is a report of 100 %; incrementing it is refused.
    bool ok = true;
    s.IncrementAchievement("id-once", 1, [&](bool answer) { ok = answer; });
    Frames(1);
    EXPECT_FALSE(ok);
    s.ReportProgress("id-once", 100.0, nullptr);
    EXPECT_FALSE(s.Progress("id-once").completedAt.empty());
    // "id-ten" by its steps and "id-once" by the report; both count without waiting for a frame.
    EXPECT_EQ(s.UnlockedCount(), 2);
}

TEST_F(LocalGamesServiceTest, WhatItKeepsIsPerUserAndSurvivesReopening)
{
    {
        // The inner block destroys this service before the next one opens the same folder, so what
        // is read below comes from the file and not from memory.
        LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
        ASSERT_TRUE(s.Open(dir_.Path()));
        s.SetUserName("alice");
        SignIn(s);
        s.IncrementAchievement("id-ten", 6, nullptr);
        s.ReportScore("id-board", 42, nullptr);
        s.ReportScore("id-board", 17, nullptr);
        s.SetUserName("bob");
        SignIn(s);
        s.ReportScore("id-board", 50, nullptr);
        // Alice's six steps must not show under another name.
        EXPECT_EQ(s.Progress("id-ten").steps, 0);
    }
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    ASSERT_TRUE(s.Open(dir_.Path()));
    // Setting the name is enough to read what was kept; no sign-in is needed here.
    s.SetUserName("alice");
    EXPECT_EQ(s.Progress("id-ten").steps, 6);
    // The later 17 does not replace the better 42, though both scores are kept.
    EXPECT_EQ(s.BestScore(), 42);
    ASSERT_EQ(s.Scores().size(), 2u);
    EXPECT_EQ(s.Scores()[1].score, 17);
    EXPECT_EQ(s.Rank(), 2);  // bob's 50 is first
    s.SetUserName("carol");
    // Zero stands for a user with no score, as real ranks start at 1.
    EXPECT_EQ(s.Rank(), 0);
}

TEST_F(LocalGamesServiceTest, ADamagedFileIsMovedAsideAndTheServiceStartsEmpty)
{
    // Written under the store's own file name before Open, so that Open comes upon it.
    testsupport::WriteBytes(dir_.File(platform::GamesServiceStore::kFileName),
                            std::string(4096, 'x'));
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    // Damage does not make Open fail: it goes on with a new store, which takes the steps reported
    // below.
    EXPECT_TRUE(s.Open(dir_.Path()));
    EXPECT_TRUE(engine::Log::Contains("moved aside"));
    SignIn(s);
    s.IncrementAchievement("id-ten", 2, nullptr);
    EXPECT_EQ(s.Progress("id-ten").steps, 2);
    int aside = 0;
    // Counts the renamed files; exactly one shows that the damaged data was kept rather than
    // deleted.
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(LocalGamesServiceTest, TheScreensListWhatPlayersSeeAndCloseOnBack)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    s.Open("");
    s.ShowAchievementsUI();
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_EQ(s.screen()->pageCount(), 1);  // two entries; the developer one is not listed
    // The object is named after the achievement's name, "ten", not its id.
    EXPECT_NE(engine::GameObject::Find("Achievement_ten"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Achievement_dev"), nullptr);
    // Closing clears the service's pointer at once, with no frame in between.
    s.screen()->Close();
    EXPECT_EQ(s.screen(), nullptr);
    s.ShowLeaderboardUI();
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_TRUE(s.screen()->leaderboard());
    Frames(1);
    // The service outlives the engine's objects here, so it must notice that its screen was
    // destroyed without Close and give null instead of a stale pointer.
    engine::Engine::Instance().Reset();  // the screen goes with the engine
    EXPECT_EQ(s.screen(), nullptr);
}

}  // namespace
