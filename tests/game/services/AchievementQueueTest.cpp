// Reports that cannot be sent: the queue, its saved keys, loading it back,
// submitting it after the next list load, the user-change rule and the
// local unlock marks.
#include <string>
#include <vector>

#include "AchievementsFixture.h"
#include "engine/core/Log.h"

namespace
{
using namespace achievements_test;
using engine::PlayerPrefs;
using game::AchievementsScript;
using game::SharedData;
using Ids = game::GamesServiceIds;
using Lines = std::vector<std::string>;

// Gives the preference key of one field of the entry at place n in the saved queue; the postfixes
// used here are _id, _incremental and _progress.
std::string Key(int n, const char* postfix)
{
    return AchievementsScript::QueueKey(n, postfix);
}

// With sign-in failing, reports go into the queue instead of to the service. Repeated reports of
// one achievement share an entry, and entries stand in the order of their first report.
TEST_F(AchievementsFixture, ReportsWhileSignedOutAreQueuedAndSavedAtOnce)
{
    service_.signInSucceeds = false;
    PurrflyAchievementsScript& a = Make();
    Answer();
    EXPECT_TRUE(engine::Log::Contains("AchievementsScript Could not authenticate user."));
    a.OnPerfectScored();
    a.OnPerfectScored();
    a.OnGameEnd(37);
    a.OnGameEnd(5);
    EXPECT_TRUE(Sent().empty());
    // Amounts are added up: two perfect scores give 2, and the games of 37 and 5 give 42. The
    // unlock of achievement_one_more_time is asked for by both games but stays one entry at 100;
    // the exclamation mark shows an entry that is not incremental.
    EXPECT_EQ(Queue(a), (Lines{"achievement_purrfection 2", "achievement_this_ding_sound 2",
                               "achievement_the_more_of_ding_sound 2",
                               "achievement_one_more_time 100!", "achievement_i_dig_it 2",
                               "achievement_cannot_stop 2", "achievement_look_after_the_penny 42",
                               "achievement_points_make_the_world_jump 42",
                               "achievement_get_to_the_point 42"}));
    // Saved without waiting for a focus loss: a killed game keeps them.
    EXPECT_EQ(PlayerPrefs::GetString(Key(0, "_id")), Ids::achievement_purrfection);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(0, "_incremental")), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key(0, "_progress")), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString(Key(3, "_id")), Ids::achievement_one_more_time);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(3, "_incremental")), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key(3, "_progress")), 100.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key(8, "_progress")), 42.0f);
    // Nine entries fill the places 0 to 8. The next place must have no id, because reading the
    // queue back ends at the first missing one.
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(9, "_id")));
}

// Follows the queue through its whole life: filled while signed out, sent after a successful
// sign-in and list load, and emptied only when the service has answered.
TEST_F(AchievementsFixture, TheNextLoadSubmitsTheQueueOnceAndDeletesItsKeys)
{
    service_.signInSucceeds = false;
    PurrflyAchievementsScript& a = Make();
    Answer();
    a.OnPerfectScored();
    a.OnPerfectScored();
    a.OnSkinBuy();
    a.OnSkinBuy();
    // Three entries come from the perfect scores and two from the skins; the second call of each
    // kind adds to entries already there.
    ASSERT_EQ(a.achievementsToGrant.size(), 5u);

    service_.signInSucceeds = true;
    a.LogIn();
    Answer();
    EXPECT_EQ(Sent(), (Lines{"+2 achievement_purrfection", "+2 achievement_this_ding_sound",
                             "+2 achievement_the_more_of_ding_sound",
                             "unlock achievement_new_skin_new_me", "+2 achievement_cameleon"}));
    // Sent, not answered yet: a game killed now still has all of it saved.
    EXPECT_EQ(a.achievementsToGrant.size(), 5u);
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(4, "_id")));
    // Delivers the answers to the reports just sent. Only now may the entries and their keys go.
    service_.DeliverAll();
    EXPECT_TRUE(a.achievementsToGrant.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, "_id")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, "_progress")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(4, "_incremental")));
    // A second load has nothing left to send.
    service_.ClearCalls();
    // Asks for the list without a new sign-in, then lets frames pass because the request to the
    // service goes out on a later frame.
    a.GetAchievementsList();
    Frames(2);
    service_.DeliverAll();
    EXPECT_TRUE(Sent().empty());
}

// A missing id ends the reading, while an entry that has its id but lacks its flag or progress is
// skipped and the reading goes on.
TEST_F(AchievementsFixture, TheSavedQueueIsReadBackFromTheStartUpToItsFirstGap)
{
    struct Saved
    {
        int n;
        const char* id;
        int incremental;  // -1: key missing
        float progress;   // < 0: key missing
    };
    struct Case
    {
        const char* what;
        std::vector<Saved> saved;
        Lines loaded;
    };
    const Case cases[] = {
        {"two whole entries",
         {{0, Ids::achievement_purrfection, 1, 3.0f}, {1, Ids::achievement_precise, 0, 100.0f}},
         {"achievement_purrfection 3", "achievement_precise 100!"}},
        {"a gap at 1 ends the reading",
         {{0, Ids::achievement_purrfection, 1, 3.0f}, {2, Ids::achievement_precise, 0, 100.0f}},
         {"achievement_purrfection 3"}},
        {"an entry without its progress is skipped",
         {{0, Ids::achievement_purrfection, 1, -1.0f}, {1, Ids::achievement_precise, 0, 100.0f}},
         {"achievement_precise 100!"}},
        {"an entry without its flag is skipped",
         {{0, Ids::achievement_purrfection, -1, 3.0f}, {1, Ids::achievement_cameleon, 1, 1.0f}},
         {"achievement_cameleon 1"}},
        {"nothing saved", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Drops the component and the preferences of the case before. The keys written below must
        // be in place before Make, since the queue is read when the component starts.
        engine::Engine::Instance().Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 1);  // no sign-in: only the loading
        for (const Saved& s : c.saved)
        {
            PlayerPrefs::SetString(Key(s.n, "_id"), s.id);
            // The key is left out for a negative number, which is how a case describes a
            // half-saved entry.
            if (s.incremental >= 0)
                PlayerPrefs::SetInt(Key(s.n, "_incremental"), s.incremental);
            if (s.progress >= 0.0f)
                PlayerPrefs::SetFloat(Key(s.n, "_progress"), s.progress);
        }
        PurrflyAchievementsScript& a = Make();
        // After a skip the entries move up: achievement_precise saved at place 1 loads to place 0,
        // and the loop below expects its key to have moved there too.
        EXPECT_EQ(Queue(a), c.loaded);
        // What is saved now matches memory place by place.
        for (std::size_t n = 0; n < c.loaded.size(); ++n)
            EXPECT_EQ(PlayerPrefs::GetString(Key(static_cast<int>(n), "_id")),
                      a.achievementsToGrant[n].id);
    }
}

TEST_F(AchievementsFixture, FocusLossAndQuitSaveTheQueue)
{
    PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 1);
    PurrflyAchievementsScript& a = Make();
    // Fills the queue directly, without a report that would save it at once, so the key checked
    // below can come only from the focus loss.
    a.achievementsToGrant = {{Ids::achievement_precise, 100.0f, false}};
    a.OnApplicationFocus(false);
    EXPECT_EQ(PlayerPrefs::GetString(Key(0, "_id")), Ids::achievement_precise);
    EXPECT_TRUE(engine::Log::Contains("AchievementsScript SaveTimeValues() called."));
    // Empties the queue in memory only, so the old keys are still saved. Saving at quit has to
    // remove them, or the next start would load an entry that is already gone.
    a.achievementsToGrant.clear();
    a.OnApplicationQuit();
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, "_id")));
}

// A mark of 1 or 2 stops the report both online and offline, as far as the table tries them, while
// a mark of 0 or no mark lets it through.
TEST_F(AchievementsFixture, AnAchievementMarkedUnlockedIsNeitherSentNorQueued)
{
    struct Case
    {
        float mark;  // < 0: no mark
        bool online;
        bool reported;
    };
    const Case cases[] = {{1.0f, true, false}, {1.0f, false, false}, {0.0f, true, true},
                          {0.0f, false, true}, {-1.0f, true, true},  {2.0f, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mark) + (c.online ? " online" : " offline"));
        engine::Engine::Instance().Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        // Puts the service back to its defaults, including the calls it recorded, before the case
        // sets its own sign-in result.
        service_ = {};
        service_.signInSucceeds = c.online;
        PurrflyAchievementsScript& a = Make();
        Answer();
        service_.ClearCalls();
        if (c.mark >= 0.0f)
            PlayerPrefs::SetFloat(Ids::achievement_one_more_time, c.mark);
        a.UnlockAchievement(Ids::achievement_one_more_time, false, 0.0f, 1, "");
        // Online a report shows up as a call and offline as a queue entry, so either one means
        // that it was not held back.
        const bool went = !Sent().empty() || !a.achievementsToGrant.empty();
        EXPECT_EQ(went, c.reported);
    }
}

// The mark is written once the service has confirmed the unlock, and it then stops the second game
// from sending it again.
TEST_F(AchievementsFixture, ASuccessfulUnlockIsMarkedAndNotSentAgain)
{
    PurrflyAchievementsScript& a = Online();
    a.OnGameEnd(1);
    service_.DeliverAll();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Ids::achievement_one_more_time), 1.0f);
    service_.ClearCalls();
    a.OnGameEnd(1);
    // Looks for this one unlock instead of expecting no calls, because the end of a game also
    // reports incremental achievements, which still go out.
    for (const std::string& s : Sent()) EXPECT_NE(s, "unlock achievement_one_more_time");
}

TEST_F(AchievementsFixture, AFailedUnlockIsQueuedForTheNextSubmission)
{
    PurrflyAchievementsScript& a = Online();
    // Set after Online, so sign-in and list load succeed and only the report itself fails.
    service_.reportSucceeds = false;
    a.UnlockAchievement(Ids::achievement_precise, false, 0.0f, 1, "");
    service_.DeliverAll();
    // A refused unlock must leave no mark, since a mark would hold back each later attempt.
    EXPECT_FALSE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_precise));
    EXPECT_EQ(Queue(a), (Lines{"achievement_precise 100!"}));
}

// The service answers "not taken" (its file held by another program): the
// reports made in play, or the queue sent at sign-in, stay queued and go out
// once, with the next report the service takes.
class RefusedReports : public AchievementsFixture, public ::testing::WithParamInterface<bool>
{
};

// Runs once for each way reports can be refused. In play they enter the queue because they failed;
// at sign-in they are already queued and must stay there without being counted twice. Both ways
// must lead to the same queue, so the checks after the branch are shared.
TEST_P(RefusedReports, StayQueuedAndGoOutOnceTheServiceTakesReports)
{
    const bool atSignIn = GetParam();
    PurrflyAchievementsScript* a = nullptr;
    if (atSignIn)
    {
        service_.signInSucceeds = false;
        a = &Make();
        Answer();
        a->OnPerfectScored();
        a->UnlockAchievement(Ids::achievement_precise, false, 0.0f, 1, "");
        service_.signInSucceeds = true;
        // Sign-in works now but reports are refused, so LogIn sends the queue and gets it back
        // unaccepted.
        service_.reportSucceeds = false;
        a->LogIn();
        Answer();
    }
    else
    {
        a = &Online();
        service_.reportSucceeds = false;
        a->OnPerfectScored();
        a->UnlockAchievement(Ids::achievement_precise, false, 0.0f, 1, "");
    }
    // Delivers the refusals; the entries below must still hold 1 each and not 2.
    service_.DeliverAll();
    EXPECT_EQ(Queue(*a),
              (Lines{"achievement_purrfection 1", "achievement_this_ding_sound 1",
                     "achievement_the_more_of_ding_sound 1", "achievement_precise 100!"}));
    EXPECT_EQ(PlayerPrefs::GetString(Key(3, "_id")), Ids::achievement_precise);

    service_.reportSucceeds = true;
    service_.ClearCalls();
    a->OnThatWasClose();
    service_.DeliverAll();  // taken: the queue goes out again
    service_.DeliverAll();
    // The three new reports go first, and the four queued ones follow when the service has taken a
    // report. Each appears once, so the several accepted answers do not send the queue several
    // times.
    EXPECT_EQ(Sent(),
              (Lines{"+1 achievement_risky_buisness", "+1 achievement_adrenaline_junky",
                     "+1 achievement_jump_slow_live_fast", "+1 achievement_purrfection",
                     "+1 achievement_this_ding_sound", "+1 achievement_the_more_of_ding_sound",
                     "unlock achievement_precise"}));
    EXPECT_TRUE(a->achievementsToGrant.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, "_id")));
    EXPECT_TRUE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_precise));
}

INSTANTIATE_TEST_SUITE_P(Where, RefusedReports, ::testing::Values(false, true),
                         [](const auto& c) { return c.param ? "AtSignIn" : "InPlay"; });

// The loaded list overrides the local marks in both directions: a completed achievement gains its
// mark, and one that is not completed loses the mark left in the preferences.
TEST_F(AchievementsFixture, TheListLoadMarksWhatIsCompletedForThisUser)
{
    PlayerPrefs::SetFloat(Ids::achievement_ambitious, 1.0f);  // another user's mark
    service_.achievements = {{Ids::achievement_purrfection, 100.0, true},
                             {Ids::achievement_ambitious, 0.0, false}};
    PurrflyAchievementsScript& a = Online();
    EXPECT_TRUE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_purrfection));
    EXPECT_FALSE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_ambitious));
    EXPECT_EQ(a.achievementsList.size(), 2u);
    EXPECT_EQ(a.currentUserId, "alice");
}

// The user is compared when a report is made. A change clears the marks, declares the list out of
// date and sends the report to the queue instead of the service. In the signed-out case the name
// stays alice, so the signed-in flag must be checked as well as the name.
TEST_F(AchievementsFixture, AnotherUserOrNoUserInvalidatesTheListAndReportsQueue)
{
    struct Case
    {
        const char* what;
        platform::GamesServiceUser now;
        const char* line;
    };
    const Case cases[] = {
        {"another user", {true, "bob"}, "User has changed from alice to bob."},
        {"signed out", {false, "alice"}, "User has changed from alice to alice."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::Engine::Instance().Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        service_ = {};
        service_.achievements = {{Ids::achievement_purrfection, 100.0, true}};
        PurrflyAchievementsScript& a = Online();
        ASSERT_TRUE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_purrfection));
        // Switches the user behind the component's back, after the list was loaded for alice;
        // nothing tells the component until it reports.
        service_.user = c.now;
        // Clears earlier log lines, so the line checked below must come from this report.
        engine::Log::ClearHistory();
        a.OnPerfectScored();
        EXPECT_TRUE(engine::Log::Contains(c.line));
        EXPECT_FALSE(a.achievementsListUpToDate);
        EXPECT_EQ(a.currentUserId, c.now.userName);
        // alice's mark is cleared: bob's report of it waits in the queue.
        EXPECT_FALSE(AchievementsScript::IsMarkedUnlocked(Ids::achievement_purrfection));
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Queue(a), (Lines{"achievement_purrfection 1", "achievement_this_ding_sound 1",
                                   "achievement_the_more_of_ding_sound 1"}));
    }
}

// A failed load must lower achievementsDuringUpdate again, because a load that seems to be still
// running makes the next request abort.
TEST_F(AchievementsFixture, AFailedLoadKeepsTheQueueAndAllowsTheNextLoad)
{
    service_.loadSucceeds = false;
    PurrflyAchievementsScript& a = Make();
    Answer();
    EXPECT_FALSE(a.achievementsListUpToDate);
    EXPECT_FALSE(a.achievementsDuringUpdate);
    a.OnPerfectScored();
    EXPECT_EQ(a.achievementsToGrant.size(), 3u);
    service_.loadSucceeds = true;
    a.GetAchievementsList();
    Frames(2);
    // Answers the list load, which makes the component submit its queue; the second delivery below
    // answers those reports and empties it.
    service_.DeliverAll();
    EXPECT_TRUE(a.achievementsListUpToDate);
    service_.DeliverAll();
    EXPECT_TRUE(a.achievementsToGrant.empty());
    // The three achievements of one perfect score were sent exactly once over both loads.
    EXPECT_EQ(service_.Of(Kind::Increment).size(), 3u);
}

// While a load is unanswered, achievementsDuringUpdate stays set and a further request only logs
// that it was aborted.
TEST_F(AchievementsFixture, ALoadThatNeverAnswersRefusesLaterLoads)
{
    PurrflyAchievementsScript& a = Make();
    service_.DeliverAll();  // signed in; the load is asked next frame and never answered
    // Lets the load request go out but does not deliver its answer.
    Frames(2);
    EXPECT_TRUE(a.achievementsDuringUpdate);
    a.GetAchievementsList();
    EXPECT_TRUE(engine::Log::Contains("GetAchievementsList aborted because another instance"));
}

TEST_F(AchievementsFixture, AnAnswerAfterTheComponentIsGoneIsIgnored)
{
    Make();
    // Destroys the component while the sign-in answer is still waiting, so the delivery below
    // finds no receiver. The order of these two calls is the point of the test.
    engine::Engine::Instance().Reset();
    service_.DeliverAll();  // must not touch the destroyed component
    EXPECT_EQ(PurrflyAchievementsScript::Instance(), nullptr);
}

}  // namespace
