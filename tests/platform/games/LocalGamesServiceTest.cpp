// The local games service: answers on a later frame, the modes of reaching
// it, steps kept per user in its own file, a damaged or foreign file, a
// file another process holds, and the journal left at a clean close.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "platform/games/GamesServiceScreen.h"
#include "platform/games/LocalGamesService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace
{
using platform::GamesServiceMode;
using platform::LocalGamesService;

// The tests below count on these entries: a target of 1, a target of 10, and one whose flag keeps
// it off the player's screen. LoadAchievements still returns that one, so adding an entry here
// changes the 3 expected there.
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
        // Starts false, so an answer that never comes and a refused sign-in both fail. The
        // callback writes to this local, so the frames that deliver it have to run before the
        // helper returns.
        bool answered = false;
        s.Authenticate([&](bool ok) { answered = ok; });
        Frames(30);
        // In a helper, ASSERT leaves only the helper: the calling test goes on after a failed
        // sign-in.
        ASSERT_TRUE(answered);
    }
    // A member, so it outlives the services the test bodies declare, which let go of their files
    // first.
    testsupport::TempDir dir_;
};

TEST_F(LocalGamesServiceTest, AnswersComeOnALaterFrameNeverDuringTheCall)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    s.Open("");
    int signIns = 0;
    s.Authenticate([&](bool) { ++signIns; });
    EXPECT_EQ(signIns, 0);
    // Sixty frames make a second. This stops two frames short of the delay and the four below end
    // two past it: a delay of 0.3 s, for example, would be checked at frames 16 and 20.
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
        // Starts as the opposite of what is expected, so a callback that never runs fails the case
        // instead of passing by luck. The same goes for loaded below.
        bool answer = !c.signsIn;
        s.Authenticate([&](bool ok) { answer = ok; });
        Frames(30);
        EXPECT_EQ(answer, c.signsIn) << platform::GamesServiceModeName(c.mode);
        EXPECT_EQ(s.LocalUser().authenticated, c.signsIn);
        bool loaded = !c.signsIn;
        // A count neither case gives: a failed load must still call back, with an empty list.
        std::size_t entries = 99;
        s.LoadAchievements(
            [&](bool ok, const std::vector<platform::AchievementEntry>& e)
            {
                loaded = ok;
                entries = e.size();
            });
        Frames(30);
        EXPECT_EQ(loaded, c.signsIn);
        // Three, not two: the load includes the developer entry that the screen leaves out.
        EXPECT_EQ(entries, c.signsIn ? 3u : 0u);
    }
}

TEST_F(LocalGamesServiceTest, FlakyFailsAtRandomTheSameWayForTheSameSeed)
{
    // Each call builds a new service, so the seed is the only thing two calls have in common and
    // equal results must come from it.
    auto outcomes = [this](std::uint64_t seed)
    {
        LocalGamesService s(Catalog(), GamesServiceMode::Flaky, seed);
        s.Open("");
        std::vector<bool> out;
        for (int i = 0; i < 24; ++i)
        {
            // The 30 frames after each call deliver its answer before the next attempt, which
            // keeps the results in order and leaves none pending when the vector is returned.
            s.Authenticate([&](bool ok) { out.push_back(ok); });
            Frames(30);
        }
        return out;
    };
    const std::vector<bool> a = outcomes(5);
    EXPECT_EQ(a, outcomes(5));
    int successes = 0;
    for (bool ok : a) successes += ok ? 1 : 0;
    // Between 4 and 20 of the 24 attempts must succeed, which rules out a mode that always or
    // never signs in. With seed 5 the count is the same on each run, but changing how random
    // numbers are drawn can move it.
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
    // The totals add up across the rows: 4, then 4+5=9, then 9 again for an increment of 0, then
    // 10, which sets the completion date. The last row adds 7 to 10 and must stay at 10, still
    // completed.
    for (const Step& st : {Step{4, 4, false}, Step{5, 9, false}, Step{0, 9, false},
                           Step{1, 10, true}, Step{7, 10, true}})
    {
        s.IncrementAchievement("id-ten", st.add, nullptr);
        EXPECT_EQ(s.Progress("id-ten").steps, st.steps);
        EXPECT_EQ(!s.Progress("id-ten").completedAt.empty(), st.done);
    }
    // An unlock is a report of 100 %; incrementing it is refused.
    bool ok = true;
    // Starts true, so only a delivered refusal can turn it false.
    s.IncrementAchievement("id-once", 1, [&](bool answer) { ok = answer; });
    Frames(1);
    EXPECT_FALSE(ok);
    s.ReportProgress("id-once", 100.0, nullptr);
    EXPECT_FALSE(s.Progress("id-once").completedAt.empty());
    // id-ten, completed by steps, and id-once, completed by the report. No frame has run since
    // that report, so it counts from the moment of the call.
    EXPECT_EQ(s.UnlockedCount(), 2);
}

TEST_F(LocalGamesServiceTest, WhatItKeepsIsPerUserAndSurvivesReopening)
{
    {
        // The inner block destroys this service, so the one after it can get its values only from
        // the file.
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
        // Alice's 6 steps must not show under bob, though both use the same service and file.
        EXPECT_EQ(s.Progress("id-ten").steps, 0);
    }
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    ASSERT_TRUE(s.Open(dir_.Path()));
    s.SetUserName("alice");
    // Nobody has signed in to this second service: setting the name is enough to read what was
    // kept.
    EXPECT_EQ(s.Progress("id-ten").steps, 6);
    // The best score and the list are the user's own, so bob's 50 appears in neither. Rank
    // compares across users.
    EXPECT_EQ(s.BestScore(), 42);
    ASSERT_EQ(s.Scores().size(), 2u);
    EXPECT_EQ(s.Scores()[1].score, 17);
    EXPECT_EQ(s.Rank(), 2);  // bob's 50 is first
    s.SetUserName("carol");
    // Carol has no score, and 0 stands for having no place, since real ranks start at 1.
    EXPECT_EQ(s.Rank(), 0);
}

TEST_F(LocalGamesServiceTest, ADamagedFileIsMovedAsideAndTheServiceStartsEmpty)
{
    // Written before Open, so the service meets a file under its own name that is not an SQLite
    // database.
    testsupport::WriteBytes(dir_.File(platform::GamesServiceStore::kFileName),
                            std::string(4096, 'x'));
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    // Open still succeeds, because a new file takes the place of the damaged one.
    EXPECT_TRUE(s.Open(dir_.Path()));
    EXPECT_TRUE(engine::Log::Contains("moved aside"));
    SignIn(s);
    s.IncrementAchievement("id-ten", 2, nullptr);
    EXPECT_EQ(s.Progress("id-ten").steps, 2);
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aside, 1);
}

// Files a player (or an older or other program) may have left under the
// service's name: each is logged, moved aside, and the service keeps what is
// reported from then on.
TEST_F(LocalGamesServiceTest, AFileWithOtherTablesIsMovedAsideAndTheServiceKeepsReports)
{
    struct Shape
    {
        const char* name;
        const char* sql;
    };
    // Each of these is a valid database that SQLite opens without complaint. Only the layout of
    // the tables is wrong, so the service has to look at columns and keys to notice.
    const Shape shapes[] = {
        {"other columns", "CREATE TABLE achievements(name TEXT, value REAL);"},
        {"no primary key",
         "CREATE TABLE achievements(user TEXT, id TEXT, steps INTEGER, completed_at TEXT);"},
        {"scores without dates",
         "CREATE TABLE scores(user TEXT, leaderboard TEXT, score INTEGER);"},
    };
    for (const Shape& shape : shapes)
    {
        // A new directory for each shape, so the count of one moved file at the end belongs to
        // this shape alone.
        testsupport::TempDir dir;
        const std::string file = dir.File(platform::GamesServiceStore::kFileName);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Without this, the line logged for an earlier shape would satisfy the check below.
        engine::Log::ClearHistory();
        {
            LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
            EXPECT_TRUE(s.Open(dir.Path())) << shape.name;
            EXPECT_TRUE(engine::Log::Contains("moved aside")) << shape.name;
            SignIn(s);
            bool kept = false;
            s.IncrementAchievement("id-ten", 3, [&](bool ok) { kept = ok; });
            s.ReportScore("id-board", 12, nullptr);
            Frames(1);
            EXPECT_TRUE(kept) << shape.name;
        }
        // The second opening proves the reports reached the replacement file. It must also accept
        // that file as its own: moving it aside again would make the count below 2.
        LocalGamesService again(Catalog(), GamesServiceMode::Online, 1);
        ASSERT_TRUE(again.Open(dir.Path()));
        EXPECT_EQ(again.Progress("id-ten").steps, 3) << shape.name;
        EXPECT_EQ(again.BestScore(), 12) << shape.name;
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            aside += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
        EXPECT_EQ(aside, 1) << shape.name;
    }
}

// Another process holds the file for writing. Each report fails fast and
// says so (the game keeps it); once the file is free the same report is kept.
TEST_F(LocalGamesServiceTest, AReportTheHeldFileCannotTakeIsRefusedThenTakenWhenFree)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    ASSERT_TRUE(s.Open(dir_.Path()));
    SignIn(s);
    // Kept before the lock is taken, so there is a known value of 1 to compare with after the
    // refusals.
    s.IncrementAchievement("id-ten", 1, nullptr);
    sqlite3* other = nullptr;
    const std::string file = dir_.File(platform::GamesServiceStore::kFileName);
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The update sets steps to themselves, so the
    // later COMMIT changes no value the test checks.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE achievements SET steps = steps;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    struct Report
    {
        const char* name;
        std::function<void(LocalGamesService&, platform::IGamesServiceClient::Answer)> send;
    };
    // One list serves both rounds, so what is accepted later is exactly what was refused before.
    const Report reports[] = {
        {"increment", [](LocalGamesService& service, auto answer)
         { service.IncrementAchievement("id-ten", 2, std::move(answer)); }},
        {"unlock", [](LocalGamesService& service, auto answer)
         { service.ReportProgress("id-once", 100.0, std::move(answer)); }},
        {"score", [](LocalGamesService& service, auto answer)
         { service.ReportScore("id-board", 30, std::move(answer)); }},
    };
    for (const Report& r : reports)
    {
        // -1 means no answer came, which fails in both rounds: a refusal has to be said, not just
        // left out.
        int answer = -1;
        r.send(s, [&](bool ok) { answer = ok ? 1 : 0; });
        Frames(1);
        EXPECT_EQ(answer, 0) << r.name << ": a report nothing kept is answered as failed";
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Still 1, not 3: a refused report must not linger in what the service shows either.
    EXPECT_EQ(s.Progress("id-ten").steps, 1);
    EXPECT_TRUE(s.Progress("id-once").completedAt.empty());
    EXPECT_EQ(s.BestScore(), 0);

    for (const Report& r : reports)
    {
        int answer = -1;
        r.send(s, [&](bool ok) { answer = ok ? 1 : 0; });
        Frames(1);
        EXPECT_EQ(answer, 1) << r.name;
    }
    // 1 from before the lock plus 2 from the second round. A refused increment applied late would
    // make it 5.
    EXPECT_EQ(s.Progress("id-ten").steps, 3);
    EXPECT_FALSE(s.Progress("id-once").completedAt.empty());
    EXPECT_EQ(s.BestScore(), 30);
}

// Another program holds the file even against reading when the game starts:
// the service cannot keep anything past the session, so it takes nothing
// (the game keeps the reports) until a sign-in finds the file free again.
TEST_F(LocalGamesServiceTest, AFileHeldAtTheStartRefusesReportsUntilASignInReachesIt)
{
    // The first service creates the tables and closes, so the holder's DELETE below finds a scores
    // table.
    const std::string file = dir_.File(platform::GamesServiceStore::kFileName);
    {
        LocalGamesService first(Catalog(), GamesServiceMode::Online, 1);
        ASSERT_TRUE(first.Open(dir_.Path()));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // With a write-ahead journal BEGIN EXCLUSIVE alone still lets others read, so the exclusive
    // locking mode is needed to shut them out. WHERE 0 matches no row, so nothing is deleted.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "DELETE FROM scores WHERE 0;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    EXPECT_FALSE(s.Open(dir_.Path()));
    // Signing in succeeds even though the file is out of reach. Only the reports are refused.
    SignIn(s);
    int answer = -1;
    s.IncrementAchievement("id-ten", 2, [&](bool ok) { answer = ok ? 1 : 0; });
    Frames(1);
    EXPECT_EQ(answer, 0) << "taken by a service that forgets it at exit";

    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlasts the COMMIT, so it is the close that frees the
    // file.
    sqlite3_close(holder);
    SignIn(s);
    ASSERT_TRUE(s.store().IsPersistent());
    s.IncrementAchievement("id-ten", 2, [&](bool ok) { answer = ok ? 1 : 0; });
    Frames(1);
    EXPECT_EQ(answer, 1);
    LocalGamesService again(Catalog(), GamesServiceMode::Online, 1);
    ASSERT_TRUE(again.Open(dir_.Path()));
    // 2, not 4: the increment refused earlier was not stored along with the later one.
    EXPECT_EQ(again.Progress("id-ten").steps, 2);
}

// A clean close folds the journal into the file and empties it, even while
// another connection (a backup, a player's look with a tool) keeps SQLite
// from deleting it.
TEST_F(LocalGamesServiceTest, ACleanCloseLeavesNoJournalBehind)
{
    const std::string file = dir_.File(platform::GamesServiceStore::kFileName);
    // Declared outside the block so that this connection outlives the service. SQLite deletes the
    // journal when the last connection closes, and here the service's is not the last.
    sqlite3* reader = nullptr;
    {
        LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
        ASSERT_TRUE(s.Open(dir_.Path()));
        ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
        // Reading joins the journal: from now on the reader holds it open.
        ASSERT_EQ(sqlite3_exec(reader, "SELECT COUNT(*) FROM scores", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        SignIn(s);
        for (int i = 0; i < 300; ++i) s.ReportScore("id-board", i, nullptr);
        Frames(1);
        // Shows that the journal really held data before the close, without which the check after
        // the block would prove nothing.
        ASSERT_GT(std::filesystem::file_size(file + "-wal"), 0u);
    }
    std::error_code missing;
    // With an error code a missing file does not throw but returns the largest value of the type,
    // so missing has to be tested before the size.
    const auto left = std::filesystem::file_size(file + "-wal", missing);
    EXPECT_TRUE(missing || left == 0) << left << " bytes of journal left";
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT COUNT(*) FROM scores", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // All 300 rows are there, so the journal was emptied into the file and not just cut off.
    EXPECT_EQ(sqlite3_column_int(count, 0), 300);
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(count);
    sqlite3_close(reader);
}

TEST_F(LocalGamesServiceTest, TheScreensListWhatPlayersSeeAndCloseOnBack)
{
    LocalGamesService s(Catalog(), GamesServiceMode::Online, 1);
    s.Open("");
    s.ShowAchievementsUI();
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_EQ(s.screen()->pageCount(), 1);  // two entries; the developer one is not listed
    EXPECT_NE(engine::GameObject::Find("Achievement_ten"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Achievement_dev"), nullptr);
    s.screen()->Close();
    // Checked with no frame in between: the service drops its screen as soon as it closes.
    EXPECT_EQ(s.screen(), nullptr);
    s.ShowLeaderboardUI();
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_TRUE(s.screen()->leaderboard());
    Frames(1);
    // The reset destroys the screen without Close being called, and the service must not keep a
    // pointer to it.
    engine::Engine::Instance().Reset();  // the screen goes with the engine
    EXPECT_EQ(s.screen(), nullptr);
}

}  // namespace
