// The achievements and the leaderboard in the real game scene, headless: a
// player past the tutorial plays runs with the bot and buys a skin; what the
// rules unlock is in the service's own file, the menu's counter agrees, each
// run's score is on the leaderboard, and both service screens open from the
// menu and close with back. Pictures go to achievements-shots/ in the
// build directory.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensRealScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/SharedData.h"
#include "game/scene/Harness.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/GamesServiceSetup.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/ui/ScreensDump.h"
#include "game/world/AutoplaySession.h"
#include "platform/games/GamesServiceScreen.h"
#include "platform/games/LocalGamesService.h"
#include "support/OutputDir.h"

namespace
{
using Ids = game::GamesServiceIds;
// Set up before the first test runs and shared by the tests below, so each picture needs a file
// name of its own.
const std::filesystem::path kShots = testsupport::OutputDir("achievements-shots");

// The completed achievements in the service's file, by constant name.
std::set<std::string> CompletedInFile(const std::filesystem::path& dir, const std::string& user)
{
    // When the file can't be opened the set stays empty, so the caller fails on the names it
    // expected. Read-only also means that looking never creates the file.
    std::set<std::string> done;
    sqlite3* db = nullptr;
    const std::string path = (dir / platform::GamesServiceStore::kFileName).string();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too;
        // closing a null one does nothing.
        sqlite3_close(db);
        return done;
    }
    sqlite3_stmt* s = nullptr;
    // An achievement counts as completed when completed_at holds some text. Rows with an empty or
    // NULL value don't come back, so mere progress isn't mistaken for an unlock.
    sqlite3_prepare_v2(db, "SELECT id FROM achievements WHERE user = ?1 AND completed_at != ''", -1,
                       &s, nullptr);
    sqlite3_bind_text(s, 1, user.c_str(), -1, SQLITE_TRANSIENT);
    // Ids become constant names here, so the caller compares readable names. Columns count from 0,
    // while the bound parameter above counts from 1.
    while (sqlite3_step(s) == SQLITE_ROW)
        done.insert(Ids::NameOf(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return done;
}

// Service() and Achievements() dereference the current instances unchecked, so they are for use
// only while a launched harness is alive. Launching is left to each test, because some need
// another mode or language.
class AchievementsScene : public screens_real::RealScene
{
protected:
    // The data is made once per test and not in Open, so a test that opens twice finds what its
    // first launch saved.
    void SetUp() override { NewData("achievements-" + testsupport::CurrentTestName(), true, 500); }
    void Open(platform::GamesServiceMode mode = platform::GamesServiceMode::Online)
    {
        game::HarnessOptions options;
        options.gamesService = mode;
        // An ASSERT inside a called function leaves only that function. This wrapper makes Open
        // stop as well, before it touches a service that may not be there.
        ASSERT_NO_FATAL_FAILURE(Launch(options));
        // Tests here write or read the service's file, so a store that isn't persistent would make
        // them meaningless; the last log line is printed as a hint to the reason.
        ASSERT_TRUE(Service().store().IsPersistent())
            << (engine::Log::History().empty() ? "" : engine::Log::History().back());
    }
    static platform::LocalGamesService& Service() { return *game::LocalGamesServiceInstance(); }
    static game::PurrflyAchievementsScript& Achievements()
    {
        return *game::PurrflyAchievementsScript::Instance();
    }
    bool SignedInAndLoaded()
    {
        // Both halves are needed: the list can be up to date while other answers are still on
        // their way. On a timeout this returns false, so callers must assert it.
        return harness_->RunUntil(
            []
            { return Achievements().achievementsListUpToDate && Service().pendingAnswers() == 0; },
            3.0f);
    }
    void Shot(const std::string& file)
    {
        const auto path = kShots / (file + ".png");
        // A missing picture fails the test but doesn't stop it, so the checks after it still run.
        EXPECT_TRUE(harness_->Screenshot(path.string())) << file;
    }
    std::string Counter() const
    {
        engine::GameObject* o = engine::GameObject::Find("AchiCountText");
        // A missing object gives a text that no counter shows, so the comparison fails readably
        // instead of crashing.
        return o ? o->GetComponent<engine::Text>()->text() : std::string("(none)");
    }
};

TEST_F(AchievementsScene, RunsAndASkinUnlockWhatTheRulesSayAndTheScreensShowIt)
{
    Open();
    ASSERT_TRUE(SignedInAndLoaded());
    // Kept now because the service can't be asked any more once the harness is gone, and the file
    // is read after that.
    const std::string user = Service().LocalUser().userName;

    struct Run
    {
        int perfects;
        int score;
    };
    std::vector<Run> runs;
    for (int i = 0; i < 3; ++i)
    {
        game::AutoplayOptions options;
        // One run per session, so that s.best is this run's own score. With three runs in one
        // session the two lower scores would be lost.
        options.runs = 1;
        options.landingsPerRun = 12;
        // The seeds are 7, 8 and 9: the runs differ from each other but are seeded the same each
        // time the test runs.
        options.seed = 7 + static_cast<std::uint64_t>(i);
        const game::AutoplaySummary s = game::AutoplaySession(*harness_, options).Play();
        ASSERT_EQ(s.runs, 1);
        runs.push_back({s.perfects, s.best});
    }
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Menu; }, 5.0f));
    // A skin bought in the shop.
    harness_->RunUntil([] { return game::Harness::FindActive("SkinsButton") != nullptr; }, 3.0f);
    Tap("SkinsButton");
    ASSERT_TRUE(harness_->RunUntil(
        [] { return Panel() == "Skins_panel" && game::Harness::FindActive("back_button"); }, 3.0f));
    // The panel and its button being active isn't taken as ready for a tap; half a second more
    // passes first.
    harness_->RunSeconds(0.5f);
    Tap("SkinTile_cat_02");
    Tap("BuyButton");
    // The skin's own name is the key, and the default of 0 stands for not bought, so a failed
    // purchase shows here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cat_02", 0), 1);
    Tap("back_button");
    ASSERT_TRUE(harness_->RunUntil(
        [] { return Panel() == "Main_menu_panel" && game::Harness::FindActive("PlayButton"); },
        3.0f));
    harness_->RunSeconds(0.5f);

    // What the table says from the runs themselves.
    int perfects = 0;
    int points = 0;
    // Some targets count over all runs and some within one. Runs with 4, 2 and 5 perfects give 11
    // in total, which reaches the target of 10, but a best run of 5, which reaches 3 and not 6.
    int mostPerfectsInARun = 0;
    for (const Run& r : runs)
    {
        perfects += r.perfects;
        points += r.score;
        mostPerfectsInARun = std::max(mostPerfectsInARun, r.perfects);
    }
    // These two don't depend on how well the bot plays: three runs and one purchase have happened
    // by now in any case.
    std::set<std::string> expected{"achievement_one_more_time", "achievement_new_skin_new_me"};
    const struct
    {
        int count;
        int target;
        const char* name;
    } targets[] = {{perfects, 10, "achievement_purrfection"},
                   {perfects, 25, "achievement_this_ding_sound"},
                   {perfects, 100, "achievement_the_more_of_ding_sound"},
                   {mostPerfectsInARun, 3, "achievement_three_times_a_charm"},
                   {mostPerfectsInARun, 6, "achievement_ambitious"},
                   {mostPerfectsInARun, 9, "achievement_precise"},
                   {points, 100, "achievement_look_after_the_penny"},
                   {points, 500, "achievement_points_make_the_world_jump"}};
    // Reaching the target exactly is enough, so the comparison includes equality.
    for (const auto& t : targets)
        if (t.count >= t.target)
            expected.insert(t.name);
    // The 3 here and on the next line is the number of runs played above; changing that loop means
    // changing both.
    EXPECT_EQ(Service().Progress(Ids::achievement_i_dig_it).steps, 3);
    EXPECT_EQ(Service().Progress(Ids::achievement_cannot_stop).steps, 3);
    // Steps stop at the target: 30 perfects would still read 25. The points below are capped at
    // 1000 in the same way.
    EXPECT_EQ(Service().Progress(Ids::achievement_this_ding_sound).steps, std::min(perfects, 25));
    EXPECT_EQ(Service().Progress(Ids::achievement_get_to_the_point).steps, std::min(points, 1000));
    EXPECT_EQ(Service().Progress(Ids::achievement_cameleon).steps, 1);

    // The leaderboard holds each run's score, in order.
    const nlohmann::json board = harness_->Dump()["leaderboard"];
    // The sizes must agree before the loop indexes the entries. It also shows that nothing but
    // these runs is on the board.
    ASSERT_EQ(board["entries"].size(), runs.size());
    int best = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        // Entry i is compared with run i, so the dump must list scores in the order played, not by
        // rank.
        EXPECT_EQ(board["entries"][i]["score"].get<int>(), runs[i].score) << i;
        best = std::max(best, runs[i].score);
    }
    EXPECT_EQ(board["best"].get<int>(), best);

    // The achievements screen from the menu; the counter refreshes with it.
    Tap("AchievementsButton");
    ASSERT_NE(Service().screen(), nullptr);
    harness_->RunSeconds(0.5f);
    // Taken while the service is alive and compared again at the end with the number of
    // achievements in the file.
    const int unlocked = Service().UnlockedCount();
    // The total is written out here and in the later test of the counter; both change if the
    // menu's total does.
    EXPECT_EQ(Counter(), std::to_string(unlocked) + "/27");
    EXPECT_EQ(harness_->Dump()["achievements"]["counterText"], Counter());
    Shot("achievements_page1");
    Tap("GamesScreenNextButton");
    Tap("GamesScreenNextButton");
    // Pages count from 0: two taps on Next lead from page 0 to page 2, which the picture's name
    // calls page 3.
    EXPECT_EQ(Service().screen()->page(), 2);
    Shot("achievements_page3");
    Tap("GamesScreenBackButton");
    harness_->Step(2);
    EXPECT_EQ(Service().screen(), nullptr);
    EXPECT_NE(harness_->FindActive("PlayButton"), nullptr);
    Shot("menu_with_counter");

    Tap("LeaderboardsButton");
    ASSERT_NE(Service().screen(), nullptr);
    EXPECT_TRUE(Service().screen()->leaderboard());
    Shot("leaderboard");
    // The achievements were closed with their back button; the leaderboard is closed with the key,
    // so both ways out are covered.
    harness_->KeyEscape();
    harness_->Step(2);
    EXPECT_EQ(Service().screen(), nullptr);

    // Into a run and out to the menu again: the menu still plays.
    Tap("PlayButton");
    EXPECT_TRUE(harness_->RunUntil(
        [] { return game::GameManager::State() == game::GameState::Running; }, 5.0f));

    // The game is shut down before its file is read. Service() and harness_ must not be used from
    // here on.
    harness_.reset();
    const std::set<std::string> done = CompletedInFile(dir_, user);
    for (const std::string& name : expected) EXPECT_EQ(done.count(name), 1u) << name;
    // Whatever else is done depends on the bot's timing (fast jumps, close
    // calls, power-ups), never on the counted runs, landings and skins.
    const std::set<std::string> timing{"achievement_lightning_jump",
                                       "achievement_one_tw_jump",
                                       "achievement_aint_nobody_got_time_for_that",
                                       "achievement_risky_buisness",
                                       "achievement_gotta_catchem_all",
                                       "achievement_dream_catcher",
                                       "achievement_the_catcher_in_the_rye"};
    // The other direction of the check: a counted achievement unlocked too early is in neither
    // set. With 12 perfects in all, the one that needs 25 would fail here.
    for (const std::string& name : done)
        EXPECT_TRUE(expected.count(name) || timing.count(name)) << name;
    // The run started after the count was taken must not have unlocked anything more.
    EXPECT_EQ(static_cast<int>(done.size()), unlocked);
    std::cout << "runs: ";
    for (const Run& r : runs) std::cout << r.score << " pts/" << r.perfects << " perfect; ";
    std::cout << "unlocked " << done.size() << ":";
    for (const std::string& name : done) std::cout << " " << name;
    std::cout << "\nachievements pictures in " << std::filesystem::absolute(kShots).string()
              << "\n";
}

}  // namespace

namespace
{
// Every language's titles and texts on both screens, for looking at; the
// entries' texts are the language's own, never the English fallback.
TEST_F(AchievementsScene, BothScreensInEveryLanguage)
{
    for (const char* lang : screens_real::kShippedLanguages)
    {
        SCOPED_TRACE(lang);
        game::HarnessOptions options;
        options.language = lang;
        // Launched directly, because Open takes no language. The data directory stays the same for
        // all languages.
        ASSERT_NO_FATAL_FAILURE(Launch(options));
        ASSERT_TRUE(SignedInAndLoaded());
        ASSERT_TRUE(harness_->RunUntil(
            [] { return game::Harness::FindActive("AchievementsButton") != nullptr; }, 3.0f));
        Tap("AchievementsButton");
        ASSERT_NE(Service().screen(), nullptr);
        for (int page = 1; page <= 3; ++page)
        {
            Shot(std::string("achievements_") + lang + "_page" + std::to_string(page));
            // Three pages need only two taps on Next, so the last page gets its picture and no
            // tap.
            if (page < 3)
                Tap("GamesScreenNextButton");
        }
        engine::GameObject* title = engine::GameObject::Find("GamesScreenTitle");
        ASSERT_NE(title, nullptr);
        const std::string text = title->GetComponent<engine::Text>()->text();
        // Both sides must agree: English has to show the English title, and any other language
        // showing it gives true against false and fails.
        EXPECT_EQ(text == "Achievements", std::string(lang) == "en") << text;
        Tap("GamesScreenBackButton");
        harness_->Step(2);
        Tap("LeaderboardsButton");
        Shot(std::string("leaderboard_") + lang);
        harness_->KeyEscape();
        harness_->Step(2);
        EXPECT_EQ(Service().screen(), nullptr);
    }
}
}  // namespace

namespace
{
// The service's screens click like every other button of the game: the page
// buttons and back on the achievements, back on the leaderboard.
TEST_F(AchievementsScene, TheServiceScreensButtonsClickLikeTheGamesOwn)
{
    Open();
    ASSERT_TRUE(SignedInAndLoaded());
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::Harness::FindActive("AchievementsButton") != nullptr; }, 3.0f));
    // The order matters. Next leads to the second page, so Prev has a page to go back to; Back
    // then closes the screen, which leaves the menu free for the leaderboard.
    const struct
    {
        const char* opens;  // the menu's button that opens the screen first, if any
        const char* button;
    } cases[] = {{"AchievementsButton", "GamesScreenNextButton"},
                 {nullptr, "GamesScreenPrevButton"},
                 {nullptr, "GamesScreenBackButton"},
                 {"LeaderboardsButton", "GamesScreenBackButton"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.opens ? c.opens : "") + " " + c.button);
        if (c.opens)
            Tap(c.opens);
        ASSERT_NE(Service().screen(), nullptr);
        harness_->RunSeconds(1.0f);  // the click before this one is over
        // Silence is required first, so that the click heard after the tap can only come from that
        // tap and not from the one that opened the screen.
        ASSERT_FALSE(screens_real::ClickPlaying());
        Tap(c.button);
        EXPECT_TRUE(screens_real::ClickPlaying());
    }
    harness_->Step(2);
    EXPECT_EQ(Service().screen(), nullptr);
}
}  // namespace

namespace
{
// A launch whose queue waits for the sign-in: the achievements screen opened
// at once says "not signed in" with empty bars; once the sign-in and the
// submission have landed, the open screen and the menu's counter show what
// the service holds, without being opened again.
TEST_F(AchievementsScene, TheOpenScreenAndTheCounterShowTheSubmissionOnceItLands)
{
    // Offline, the two runs' achievements can't be submitted and stay in the queue for the next
    // launch.
    Open(platform::GamesServiceMode::Offline);
    game::AutoplayOptions play;
    play.runs = 2;
    play.landingsPerRun = 3;
    play.seed = 3;
    game::AutoplaySession(*harness_, play).Play();
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::Harness::FindActive("AchievementsButton") != nullptr; }, 5.0f));
    ASSERT_FALSE(Achievements().achievementsToGrant.empty());

    // The same data again, now online. SignedInAndLoaded() isn't called yet, because the screen
    // has to open before the sign-in lands.
    Open();
    ASSERT_TRUE(harness_->RunUntil([] { return Tappable("AchievementsButton"); }, 3.0f));
    // If the sign-in were faster than the tap, the test would no longer show the change from
    // offline to signed in, so it stops here.
    ASSERT_FALSE(Service().LocalUser().authenticated) << "signed in before the screen opened";
    Tap("AchievementsButton");
    harness_->Step(1);
    ASSERT_NE(Service().screen(), nullptr);
    // Looks the object up on each call, so it reads the text of the moment, before and after the
    // submission.
    const auto status = []
    {
        engine::GameObject* o = engine::GameObject::Find("GamesScreenStatus");
        return o ? o->GetComponent<engine::Text>()->text() : std::string("(none)");
    };
    EXPECT_EQ(status(), engine::Localization::Get("GamesService/Offline"));
    ASSERT_TRUE(SignedInAndLoaded());
    // The sign-in alone isn't enough: the queue must have been emptied too before the screen can
    // show the new steps.
    ASSERT_TRUE(
        harness_->RunUntil([] { return Achievements().achievementsToGrant.empty(); }, 3.0f));
    harness_->RunSeconds(1.0f);

    const int unlocked = Service().UnlockedCount();
    ASSERT_GE(unlocked, 1);
    const std::string count = engine::Localization::Get(
        "GamesService/Count", {{"COUNT", std::to_string(unlocked)},
                               {"TOTAL", std::to_string(Service().catalog().VisibleCount())}});
    // Searched for within the status, which may hold other words around the count.
    EXPECT_NE(status().find(count), std::string::npos) << status();
    // The first page's bars show the steps the service now holds.
    engine::GameObject* steps = engine::GameObject::Find("Achievement_i_dig_it");
    ASSERT_NE(steps, nullptr);
    engine::Transform* label = steps->transform().Find("Steps");
    ASSERT_NE(label, nullptr);
    // Two steps for the two runs played offline.
    EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text(), "2/10");
    Shot("achievements_after_submission");
    Tap("GamesScreenBackButton");
    harness_->Step(2);
    EXPECT_EQ(Counter(), std::to_string(unlocked) + "/27");
}

// More scores than one page holds: the leaderboard pages like the
// achievements, eight to a page, and every score can be reached.
TEST_F(AchievementsScene, TheLeaderboardPagesThroughEveryScore)
{
    {
        // The inner block destroys this store before the game opens its own on the same directory.
        platform::GamesServiceStore store;
        ASSERT_TRUE(store.Open(dir_.string()));
        // Scores of 10 to 190 under four player names. Nineteen at eight to a page make pages of
        // 8, 8 and 3.
        for (int i = 1; i <= 19; ++i)
            ASSERT_TRUE(
                store.AddScore(Ids::leaderboard_high_score,
                               {"player" + std::to_string(i % 4), i * 10, "2027-01-02 10:00"}));
    }
    Open();
    ASSERT_TRUE(SignedInAndLoaded());
    ASSERT_TRUE(harness_->RunUntil(
        [] { return game::Harness::FindActive("LeaderboardsButton") != nullptr; }, 3.0f));
    Tap("LeaderboardsButton");
    ASSERT_NE(Service().screen(), nullptr);
    EXPECT_EQ(Service().screen()->pageCount(), 3);
    // Ranks run on from page to page, and the first and last pages each lack the button that would
    // lead past the end.
    const struct
    {
        int firstRank;
        int lastRank;
        bool prev;
        bool next;
    } pages[] = {{1, 8, false, true}, {9, 16, true, true}, {17, 19, true, false}};
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.firstRank);
        harness_->Step(1);
        EXPECT_NE(game::Harness::FindActive("Score_" + std::to_string(page.firstRank)), nullptr);
        EXPECT_NE(game::Harness::FindActive("Score_" + std::to_string(page.lastRank)), nullptr);
        // The rank after the last must be absent: Score_9 on the first page belongs to the next
        // one, and Score_20 on the last doesn't exist.
        EXPECT_EQ(game::Harness::FindActive("Score_" + std::to_string(page.lastRank + 1)), nullptr);
        EXPECT_EQ(Shown("GamesScreenPrevButton"), page.prev);
        EXPECT_EQ(Shown("GamesScreenNextButton"), page.next);
        EXPECT_TRUE(Shown("YourBest"));
        Shot("leaderboard_from_" + std::to_string(page.firstRank));
        if (page.next)
            Tap("GamesScreenNextButton");
    }
    Tap("GamesScreenPrevButton");
    harness_->Step(1);
    // One step back from the last page, index 2, gives index 1.
    EXPECT_EQ(Service().screen()->page(), 1);
}
}  // namespace
