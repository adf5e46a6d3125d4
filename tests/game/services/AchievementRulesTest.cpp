// The game's achievement rules, signed in with the list loaded: what each
// event sends and with how many steps, the sprees' thresholds, play-time
// minutes carried between runs, and the menu's counter.
#include <string>
#include <vector>

#include "AchievementsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace
{
using namespace achievements_test;
using game::SharedData;
using Sends = std::vector<std::string>;

// Each case runs one event on a freshly signed-in component and compares the full list of calls in
// order, so an extra or a missing report fails as well as a wrong step count.
TEST_F(AchievementsFixture, EachEventSendsItsAchievementsWithTheirSteps)
{
    struct Case
    {
        const char* what;
        void (*event)(PurrflyAchievementsScript&);
        Sends sent;
    };
    const Case cases[] = {
        {"perfect landing",
         [](PurrflyAchievementsScript& a) { a.OnPerfectScored(); },
         {"+1 achievement_purrfection", "+1 achievement_this_ding_sound",
          "+1 achievement_the_more_of_ding_sound"}},
        {"close call",
         [](PurrflyAchievementsScript& a) { a.OnThatWasClose(); },
         {"+1 achievement_risky_buisness", "+1 achievement_adrenaline_junky",
          "+1 achievement_jump_slow_live_fast"}},
        {"first skin bought",
         [](PurrflyAchievementsScript& a)
         {
             // The count as it stands after the purchase, with the first skin, which is owned from
             // the start, included.
             SharedData::CharachtersUnlocked = 2;
             a.OnSkinBuy();
         },
         {"unlock achievement_new_skin_new_me", "+1 achievement_cameleon"}},
        {"the 42nd skin",
         [](PurrflyAchievementsScript& a)
         {
             // Reaching 42 adds one more unlock to the usual two reports of a purchase.
             SharedData::CharachtersUnlocked = 42;
             a.OnSkinBuy();
         },
         {"unlock achievement_new_skin_new_me", "+1 achievement_cameleon",
          "unlock achievement_master_of_disguise"}},
        {"a run of 37 points, 30 s played",
         [](PurrflyAchievementsScript& a)
         {
             // Less than a whole minute, so none of the three play-time achievements is reported.
             SharedData::totalPlayTime = 30.0f;
             a.OnGameEnd(37);
         },
         {"unlock achievement_one_more_time", "+1 achievement_i_dig_it",
          "+1 achievement_cannot_stop", "+37 achievement_look_after_the_penny",
          "+37 achievement_points_make_the_world_jump", "+37 achievement_get_to_the_point"}},
        {"a run of 0 points after 150 s",
         [](PurrflyAchievementsScript& a)
         {
             // 150 s hold two whole minutes, hence +2 for each play-time achievement; the
             // remaining 30 s are not sent. A score of 0 is still reported, as +0.
             SharedData::totalPlayTime = 150.0f;
             a.OnGameEnd(0);
         },
         {"unlock achievement_one_more_time", "+1 achievement_i_dig_it",
          "+1 achievement_cannot_stop", "+2 achievement_one_giant_leap_for_catkind",
          "+2 achievement_fantastic_4", "+2 achievement_you_8_this_game",
          "+0 achievement_look_after_the_penny", "+0 achievement_points_make_the_world_jump",
          "+0 achievement_get_to_the_point"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A clean start matters between cases: several expect the same unlock, and a mark left in
        // the saved data by an earlier one would suppress it.
        engine::Engine::Instance().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        service_ = {};
        PurrflyAchievementsScript& a = Online();
        c.event(a);
        // Read without delivering answers, because the service records a call at the moment it is
        // made.
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_TRUE(a.achievementsToGrant.empty());
    }
}

TEST_F(AchievementsFixture, TheShareOfTheTargetIsWhatTheLogsCarry)
{
    PurrflyAchievementsScript& a = Online();
    // Two whole minutes of a 60-minute target are 2 / 0.6 = 3.33333 percent, and 37 of 500 points
    // are 37 / 5 = 7.4 percent. The calls to the service carry steps instead, such as the 37 in
    // the last of these lines.
    SharedData::totalPlayTime = 150.0f;
    a.OnGameEnd(37);
    // d / 0.6 % for two minutes; score / 5 % for the 500-point achievement.
    EXPECT_TRUE(engine::Log::Contains("id: th-achievement-004, and amount: 3.33333"));
    EXPECT_TRUE(engine::Log::Contains("id: th-achievement-008, and amount: 7.4"));
    EXPECT_TRUE(
        engine::Log::Contains("Reporting incremental achievement progress. Name: "
                              "achievement_get_to_the_point, which has an id: "
                              "th-achievement-009, progress: 37"));
    EXPECT_TRUE(engine::Log::Contains("EVENT_TRACK OnGameEeeeeeeeeeeeend"));
}

TEST_F(AchievementsFixture, EverySpreeUnlocksAtExactlyItsThresholds)
{
    struct Case
    {
        const char* spree;
        std::vector<int> unlocksAt;
        Sends unlocked;
    };
    // The fast-jump spree doubles its thresholds while the other two go up by three. An unknown
    // name must be ignored without any report.
    const Case cases[] = {
        {"perfectSpree",
         {3, 6, 9},
         {"unlock achievement_three_times_a_charm", "unlock achievement_ambitious",
          "unlock achievement_precise"}},
        {"bonusSpree",
         {3, 6, 9},
         {"unlock achievement_gotta_catchem_all", "unlock achievement_dream_catcher",
          "unlock achievement_the_catcher_in_the_rye"}},
        {"fastJumpSpree",
         {2, 4, 8},
         {"unlock achievement_lightning_jump", "unlock achievement_one_tw_jump",
          "unlock achievement_aint_nobody_got_time_for_that"}},
        {"noSuchSpree", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spree);
        engine::Engine::Instance().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        service_ = {};
        PurrflyAchievementsScript& a = Online();
        std::vector<int> at;
        // Runs past the highest threshold, 9, to show that a longer spree unlocks nothing more.
        for (int n = 1; n <= 12; ++n)
        {
            const std::size_t before = service_.calls.size();
            a.IncrementAchievementSpree(c.spree, 1);
            // A grown call count means that this very step reported something. For perfectSpree
            // that happens at 3, 6 and 9, and a repeat at 4 would show up in the list.
            if (service_.calls.size() != before)
                at.push_back(n);
            service_.DeliverAll();  // the unlock's answer marks it
        }
        EXPECT_EQ(at, c.unlocksAt);
        EXPECT_EQ(Sent(), c.unlocked);
    }
}

TEST_F(AchievementsFixture, SpreesCountPerRunAndASlowJumpRestartsOnlyTheFastOne)
{
    PurrflyAchievementsScript& a = Online();
    a.IncrementAchievementSpree("perfectSpree", 1);
    a.IncrementAchievementSpree("fastJumpSpree", 1);
    // Takes the fast spree back to 0, so the next jump makes it 1. Without the reset it would be
    // 2, the first fast threshold, and the check for no calls would fail.
    a.ResetAchievementSpree("fastJumpSpree");
    a.IncrementAchievementSpree("fastJumpSpree", 1);
    EXPECT_EQ(a.perfectSpree, 1);
    EXPECT_EQ(a.fastJumpSpree, 1);
    EXPECT_TRUE(Sent().empty());
    // The end of a run clears all three counters. If perfectSpree kept its 1, the two landings
    // below would bring it to 3 and unlock the first perfect achievement.
    a.OnGameEnd(5);
    EXPECT_EQ(a.perfectSpree, 0);
    EXPECT_EQ(a.bonusSpree, 0);
    EXPECT_EQ(a.fastJumpSpree, 0);
    // Two perfect landings in the next run do not finish the three of the last.
    service_.ClearCalls();
    a.OnPerfectScored();
    a.OnPerfectScored();
    for (const std::string& s : Sent()) EXPECT_EQ(s.find("three_times"), std::string::npos) << s;
}

TEST_F(AchievementsFixture, PlayTimeCountsWholeMinutesAndCarriesTheRest)
{
    // One run's end. totalPlayTime is the running total over all runs, not the length of this one.
    struct Step
    {
        float totalPlayTime;
        int minutesSent;  // 0: no play-time report
        float carried;
    };
    // Each step adds the growth of the total to the rest carried over. From 61 to 100 the rest of
    // 1 becomes 40, too little for a minute; from 100 to 250 it becomes 40 + 150 = 190, which
    // sends 3 and keeps 10. An unchanged total adds nothing.
    const Step steps[] = {{59.0f, 0, 59.0f},
                          {61.0f, 1, 1.0f},
                          {100.0f, 0, 40.0f},
                          {250.0f, 3, 10.0f},
                          {250.0f, 0, 10.0f}};
    // One component serves all steps, because each depends on the total and the rest left by the
    // one before.
    PurrflyAchievementsScript& a = Online();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.totalPlayTime);
        service_.ClearCalls();
        SharedData::totalPlayTime = s.totalPlayTime;
        a.OnGameEnd(1);
        int minutes = 0;
        // The play-time achievements receive the same minutes, so one of them stands for the rest.
        // With no such call, minutes stays 0.
        for (const auto& c : service_.Of(Kind::Increment))
            if (c.id == game::GamesServiceIds::achievement_fantastic_4)
                minutes = static_cast<int>(c.amount);
        EXPECT_EQ(minutes, s.minutesSent);
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SharedData::PLAYER_PLAY_TIME_BUFFER),
                        s.carried);
        // The total is saved even when no minute was sent; the next run's share is measured from
        // it.
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME),
                        s.totalPlayTime);
    }
}

TEST_F(AchievementsFixture, TheCounterShowsCompletedOutOf27WhateverTheListHolds)
{
    engine::GameObject& label = engine::GameObject::Create("AchiCountText");
    auto& text = label.AddComponent<engine::Text>();
    // Two completed entries and one at 30 percent: only completed ones count. The list holds 3,
    // yet the label has to show 27 as the total.
    service_.achievements = {{game::GamesServiceIds::achievement_purrfection, 100.0, true},
                             {game::GamesServiceIds::achievement_ambitious, 100.0, true},
                             {game::GamesServiceIds::achievement_cameleon, 30.0, false}};
    PurrflyAchievementsScript& a = Make();
    a.SetCounterLabel(&text);
    EXPECT_EQ(text.text(), "0/27");  // nobody signed in yet
    Answer();
    service_.DeliverAll();  // the count asked for after the sign-in
    EXPECT_EQ(text.text(), "2/27");
    EXPECT_EQ(a.unlockedAchiCount, 2);
    EXPECT_TRUE(engine::Log::Contains("Achi: found unlocked 2achis, out of total 3"));

    // Without a signed-in user the count falls back to 0 at once; no answer from the service is
    // needed.
    service_.user.authenticated = false;
    a.GetUnlockedAchiCount();
    EXPECT_EQ(text.text(), "0/27");
}

TEST_F(AchievementsFixture, SignInIsAskedAtCreationOnlyOutsideTheTutorial)
{
    engine::PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 1);
    PurrflyAchievementsScript& a = Make();
    // The service is activated even during the tutorial; only the sign-in is held back.
    EXPECT_EQ(service_.activateCount, 1);
    EXPECT_TRUE(service_.Of(Kind::Authenticate).empty());
    // After the tutorial the screens ask again.
    a.BeginSignIn();
    EXPECT_EQ(service_.Of(Kind::Authenticate).size(), 1u);
    // The counter refresh 6 s later, in real time: it asks for the list.
    Answer();
    // Drops the list request made by the sign-in itself, so that the one counted below is the
    // delayed refresh.
    service_.ClearCalls();
    // Six seconds at 60 frames each, plus two frames to spare: 362 in all.
    Frames(6 * 60 + 2);
    EXPECT_EQ(service_.Of(Kind::LoadAchievements).size(), 1u);
}

}  // namespace
