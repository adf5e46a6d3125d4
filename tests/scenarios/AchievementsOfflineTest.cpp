// The offline queue in the real game: reports made while the games service
// cannot be reached wait in the saved data ("toGrant_" keys) across
// restarts and a killed process, and the next start that signs in submits
// them once; over ten starts that alternate between offline and online no
// run is lost or counted twice.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensRealScene.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/services/AchievementsScript.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/GamesServiceSetup.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/world/AutoplayBot.h"
#include "game/world/AutoplaySession.h"
#include "platform/games/LocalGamesService.h"
#include "support/KilledGame.h"
#include "support/OutputDir.h"

namespace
{
using Ids = game::GamesServiceIds;
using Mode = platform::GamesServiceMode;

class AchievementsOffline : public screens_real::RealScene
{
protected:
    void SetUp() override
    {
        NewData("achievements-offline-" + testsupport::CurrentTestName(), true);
    }
    void Open(Mode mode, std::uint64_t seed = 1)
    {
        game::HarnessOptions options;
        options.gamesService = mode;
        options.seed = seed;
        ASSERT_NO_FATAL_FAILURE(Launch(options));
        ASSERT_TRUE(Service().store().IsPersistent())
            << (engine::Log::History().empty() ? "" : engine::Log::History().back());
        // The sign-in and, when it succeeds, the list load and submission.
        harness_->RunSeconds(1.5f);
    }
    static platform::LocalGamesService& Service() { return *game::LocalGamesServiceInstance(); }
    static game::PurrflyAchievementsScript& Achievements()
    {
        return *game::PurrflyAchievementsScript::Instance();
    }
    struct Run
    {
        int score = 0;
        int perfects = 0;
    };
    Run PlayRun(std::uint64_t seed)
    {
        game::AutoplayOptions options;
        options.runs = 1;
        options.landingsPerRun = 3;
        options.seed = seed;
        const game::AutoplaySummary s = game::AutoplaySession(*harness_, options).Play();
        EXPECT_EQ(s.runs, 1);
        harness_->RunUntil([] { return game::GameManager::State() == game::GameState::Menu; },
                           5.0f);
        return {s.best, s.perfects};
    }
    int Steps(const char* id) const { return Service().Progress(id).steps; }
    nlohmann::json Queue() const { return harness_->Dump()["achievements"]["queue"]; }
    static bool HasQueueKey(int n)
    {
        return engine::PlayerPrefs::HasKey(game::AchievementsScript::QueueKey(n, "_id"));
    }
};

TEST_F(AchievementsOffline, TheQueueOutlivesARestartAndTheNextOnlineStartSendsIt)
{
    Open(Mode::Offline);
    EXPECT_FALSE(harness_->Dump()["achievements"]["signedIn"].get<bool>());
    const Run first = PlayRun(3);
    const nlohmann::json queued = Queue();
    ASSERT_FALSE(queued.empty());
    EXPECT_TRUE(HasQueueKey(0));
    EXPECT_TRUE(HasQueueKey(static_cast<int>(queued.size()) - 1));
    EXPECT_FALSE(HasQueueKey(static_cast<int>(queued.size())));
    EXPECT_EQ(Steps(Ids::achievement_cannot_stop), 0);  // nothing reached the service

    // The service's screen says the player is not signed in; its back closes it.
    std::string error;
    ASSERT_TRUE(harness_->Tap("AchievementsButton", &error)) << error;
    ASSERT_NE(Service().screen(), nullptr);
    EXPECT_TRUE(harness_->Screenshot(
        (testsupport::OutputDir("achievements-shots") / "achievements_offline.png").string()));
    ASSERT_TRUE(harness_->Tap("GamesScreenBackButton", &error)) << error;

    Open(Mode::Offline);  // a restart: the same queue is read back
    EXPECT_EQ(Queue(), queued);
    const Run second = PlayRun(4);
    EXPECT_EQ(Queue().size(), queued.size());  // the second run merged into the same entries

    Open(Mode::Online);
    EXPECT_TRUE(harness_->Dump()["achievements"]["listUpToDate"].get<bool>());
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(HasQueueKey(0));
    EXPECT_EQ(Steps(Ids::achievement_cannot_stop), 2);
    EXPECT_EQ(Steps(Ids::achievement_get_to_the_point), first.score + second.score);
    EXPECT_EQ(Steps(Ids::achievement_the_more_of_ding_sound), first.perfects + second.perfects);
    EXPECT_FALSE(Service().Progress(Ids::achievement_one_more_time).completedAt.empty());
    // The sign-in sends the best of the offline runs, once: the leaderboard
    // agrees with the menu's best.
    const nlohmann::json entries = harness_->Dump()["leaderboard"]["entries"];
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["score"].get<int>(), std::max(first.score, second.score));
    EXPECT_EQ(entries[0]["score"].get<int>(), game::SharedData::BestScore());
}

TEST_F(AchievementsOffline, TenAlternatingStartsLoseAndDoubleNothing)
{
    struct Start
    {
        Mode mode;
        bool playsARun;
    };
    const Start starts[] = {{Mode::Offline, true}, {Mode::Online, true},  {Mode::Offline, true},
                            {Mode::Offline, true}, {Mode::Online, false}, {Mode::Flaky, true},
                            {Mode::Offline, true}, {Mode::Online, true},  {Mode::Flaky, true},
                            {Mode::Offline, true}};
    int runs = 0;
    int points = 0;
    int perfects = 0;
    std::vector<int> scoresOnline;
    std::uint64_t seed = 11;
    for (const Start& s : starts)
    {
        SCOPED_TRACE(std::string(platform::GamesServiceModeName(s.mode)) + " start " +
                     std::to_string(seed - 10));
        Open(s.mode, seed);
        // What reached the service so far plus what waits in the queue is
        // every run played: nothing lost, nothing twice.
        int queuedRuns = 0;
        for (const auto& e : Queue())
            if (e["id"] == Ids::achievement_cannot_stop)
                queuedRuns = static_cast<int>(e["progress"].get<float>());
        EXPECT_EQ(Steps(Ids::achievement_cannot_stop) + queuedRuns, runs);
        if (s.playsARun)
        {
            const Run r = PlayRun(seed);
            ++runs;
            points += r.score;
            perfects += r.perfects;
            if (Service().LocalUser().authenticated)
                scoresOnline.push_back(r.score);
        }
        ++seed;
    }
    Open(Mode::Online);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Steps(Ids::achievement_cannot_stop), runs);
    EXPECT_EQ(Steps(Ids::achievement_get_to_the_point), points);
    EXPECT_EQ(Steps(Ids::achievement_the_more_of_ding_sound), perfects);
    // Every run played signed in, in order, and among them the best of the
    // runs played offline, sent at the next sign-in: the leaderboard's best
    // is the menu's.
    const nlohmann::json entries = harness_->Dump()["leaderboard"]["entries"];
    std::size_t next = 0;
    for (const auto& e : entries)
        if (next < scoresOnline.size() && e["score"].get<int>() == scoresOnline[next])
            ++next;
    EXPECT_EQ(next, scoresOnline.size()) << entries.dump();
    EXPECT_EQ(harness_->Dump()["leaderboard"]["best"].get<int>(), game::SharedData::BestScore());
    std::cout << runs << " runs, " << points << " points, " << perfects << " perfect landings, "
              << scoresOnline.size() << " scores on the leaderboard\n";
}

// Reads one saved int straight from the prefs file another process writes.
int SavedInt(const std::filesystem::path& dir, const std::string& key, int fallback)
{
    sqlite3* db = nullptr;
    int value = fallback;
    const std::string path = (dir / engine::PlayerPrefs::kFileName).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) ==
            SQLITE_OK)
        {
            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                value = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
        }
    }
    sqlite3_close(db);
    return value;
}

TEST_F(AchievementsOffline, AKilledGameKeepsItsQueue)
{
    // Killed a second after the run is over: it is counted and its reports
    // are queued with it.
    const testsupport::KilledGame killed = testsupport::RunScriptAndKill(
        dir_, {"--games-service", "offline", "--data-dir", dir_.string()},
        "frames 90\ntap PlayButton\nuntil Running 5\njump\njump\nmiss\nuntil Menu 30\nwait 1");
    ASSERT_TRUE(killed.killed) << "the game ended before it was killed";
    ASSERT_FALSE(killed.state["achievements"]["queue"].empty());
    ASSERT_EQ(SavedInt(dir_, game::SharedData::PLAYER_GAMES, 0), 1);

    Open(Mode::Online);
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(HasQueueKey(0));
    EXPECT_EQ(Steps(Ids::achievement_cannot_stop), 1);
    EXPECT_EQ(Steps(Ids::achievement_i_dig_it), 1);
    EXPECT_FALSE(Service().Progress(Ids::achievement_one_more_time).completedAt.empty());
    EXPECT_GT(Steps(Ids::achievement_get_to_the_point), 0);
}

// The game killed around the sign-in's submission of a queue two offline
// runs left: before the sign-in answers, as the list loads, between the
// submission and its answers, later; and with the service's file held by
// another program while it submits, so that every report is refused. An
// entry leaves the saved queue only once the service has answered that it
// took it, so nothing is lost. Killed between the service taking a report
// and its answer, the game cannot know it was taken and sends it again: at
// least once there, exactly once everywhere else.
struct KillCase
{
    const char* name;
    int frames;       // of the online start before the kill
    bool fileHeld;    // another program writes games_service.sqlite meanwhile
    bool unanswered;  // killed with the submission taken but not answered
};

class AchievementsKilledSubmission : public AchievementsOffline,
                                     public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(AchievementsKilledSubmission, LosesNothingAndRepeatsOnlyWhatWasUnanswered)
{
    Open(Mode::Offline);
    const Run first = PlayRun(3);
    const Run second = PlayRun(4);
    const std::size_t queued = Queue().size();
    ASSERT_GT(queued, 0u);
    harness_.reset();

    sqlite3* holder = nullptr;
    if (GetParam().fileHeld)
    {
        const std::string file = (dir_ / platform::GamesServiceStore::kFileName).string();
        ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; DELETE FROM scores WHERE 0;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    const testsupport::KilledGame killed = testsupport::RunScriptAndKill(
        dir_, {"--games-service", "online", "--data-dir", dir_.string()},
        "frames " + std::to_string(GetParam().frames));
    if (holder)
    {
        sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    ASSERT_TRUE(killed.killed) << "the game ended before it was killed";
    if (GetParam().fileHeld)
    {
        EXPECT_EQ(killed.state["achievements"]["queue"].size(), queued)
            << "a refused report left the queue";
    }

    Open(Mode::Online);
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(HasQueueKey(0));
    const int sent = GetParam().unanswered ? 2 : 1;  // the times the queue reached the service
    EXPECT_EQ(Steps(Ids::achievement_cannot_stop), 2 * sent);
    EXPECT_EQ(Steps(Ids::achievement_i_dig_it), 2 * sent);
    EXPECT_EQ(Steps(Ids::achievement_get_to_the_point), (first.score + second.score) * sent);
    EXPECT_EQ(Steps(Ids::achievement_the_more_of_ding_sound),
              (first.perfects + second.perfects) * sent);
    EXPECT_FALSE(Service().Progress(Ids::achievement_one_more_time).completedAt.empty());
}

// The online start signs in after 18 frames and has submitted by frame 29.
INSTANTIATE_TEST_SUITE_P(At, AchievementsKilledSubmission,
                         ::testing::Values(KillCase{"BeforeTheSignInAnswers", 12, false, false},
                                           KillCase{"AsTheListLoads", 26, false, false},
                                           KillCase{"BetweenTheSubmissionAndItsAnswers", 29, false,
                                                    true},
                                           KillCase{"Later", 40, false, false},
                                           KillCase{"FileHeldThroughout", 40, true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace
{
// The guided first run of a new installation reports no achievement: no
// sign-in happens while the tutorial is pending, and the run's events do not
// reach the achievements at all. Its score reaches the leaderboard with the
// sign-in after the tutorial.
TEST_F(AchievementsOffline, TheTutorialRunReportsNothing)
{
    NewData("achievements-offline-new", false);  // a new installation
    Launch();
    engine::Log::ClearHistory();  // only this run's lines
    harness_->RunSeconds(1.0f);
    std::string error;
    if (game::Harness::FindActive("ConsentDisagreeButton"))
    {
        ASSERT_TRUE(harness_->Tap("ConsentDisagreeButton", &error)) << error;
    }
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 10.0f));
    EXPECT_TRUE(game::SharedData::ShowTutorial());
    game::AutoplayBot bot;
    bot.Jump(*harness_);
    const int score = harness_->Dump()["score"];
    ASSERT_GT(score, 0);
    bot.Miss(*harness_);
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Menu; }, 15.0f));
    EXPECT_EQ(game::SharedData::PlayedGames(), 1);  // the run was finished and counted
    EXPECT_FALSE(engine::Log::Contains("Unlock achievement called"));
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(harness_->Dump()["achievements"]["signedIn"].get<bool>());
    for (const auto& e : Service().Entries()) EXPECT_EQ(e.percentCompleted, 0.0) << e.id;

    // Its score is owed, and the sign-in that follows the tutorial sends it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::LeaderboardManager::OwedKey, 0), score);
    game::PurrflyAchievementsScript::Instance()->BeginSignIn();
    harness_->RunSeconds(1.5f);
    const nlohmann::json board = harness_->Dump()["leaderboard"];
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["best"].get<int>(), score);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::LeaderboardManager::OwedKey));
}
}  // namespace
