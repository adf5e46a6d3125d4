// The service's step counts match the game's reports: each achievement
// completes on exactly the unit its table names (the 10th perfect landing,
// the 5th close call, the 100th point), never one earlier.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/services/ServiceClients.h"
#include "platform/games/LocalGamesService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace
{
using game::PurrflyAchievementsScript;
using game::SharedData;
using Ids = game::GamesServiceIds;

// Runs the component against the local service, which keeps progress and decides on completion
// itself. The recording service would show only what was sent, not whether the steps add up to the
// target.
class AchievementTargets : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.Path()));
        engine::PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        SharedData::totalPlayTime = 0.0f;
    }
    void TearDown() override
    {
        // The engine goes first, while the service pointer and the saved data its components use
        // are still there. The SharedData values are static and outlive the test, so they are put
        // back for the next one.
        EngineFixture::TearDown();
        game::ServiceClients::gamesService = nullptr;
        engine::PlayerPrefs::Close();
        SharedData::totalPlayTime = 0.0f;
        SharedData::CharachtersUnlocked = 1;
    }
    testsupport::TempDir dir_;
};

TEST_F(AchievementTargets, EachIncrementalCompletesOnItsTargetUnit)
{
    struct Case
    {
        const char* id;
        // How many times the event is repeated, which is not always the step count: a unit worth 5
        // points makes 100 units reach 500.
        int target;  // units
        // Performs one unit. The number passed in starts at 1, for events that depend on a running
        // total.
        std::function<void(PurrflyAchievementsScript&, int unit)> unit;
    };
    const Case cases[] = {
        {Ids::achievement_purrfection, 10, [](auto& a, int) { a.OnPerfectScored(); }},
        {Ids::achievement_this_ding_sound, 25, [](auto& a, int) { a.OnPerfectScored(); }},
        {Ids::achievement_the_more_of_ding_sound, 100, [](auto& a, int) { a.OnPerfectScored(); }},
        {Ids::achievement_risky_buisness, 5, [](auto& a, int) { a.OnThatWasClose(); }},
        {Ids::achievement_adrenaline_junky, 20, [](auto& a, int) { a.OnThatWasClose(); }},
        {Ids::achievement_jump_slow_live_fast, 50, [](auto& a, int) { a.OnThatWasClose(); }},
        {Ids::achievement_cameleon, 10,
         [](auto& a, int n)
         {
             // The first skin is owned from the start, so the n-th purchase leaves n + 1. Ten
             // purchases end at 11, well short of the full 42.
             SharedData::CharachtersUnlocked = n + 1;
             a.OnSkinBuy();
         }},
        {Ids::achievement_i_dig_it, 10, [](auto& a, int) { a.OnGameEnd(0); }},
        {Ids::achievement_cannot_stop, 100, [](auto& a, int) { a.OnGameEnd(0); }},
        // The score achievements count points: 100 runs of 1 point, 100 of 5.
        {Ids::achievement_look_after_the_penny, 100, [](auto& a, int) { a.OnGameEnd(1); }},
        {Ids::achievement_points_make_the_world_jump, 100, [](auto& a, int) { a.OnGameEnd(5); }},
        // Minutes: a run ending every minute of play.
        {Ids::achievement_one_giant_leap_for_catkind, 60,
         [](auto& a, int n)
         {
             // A running total that grows by exactly 60 s per run: each run reports one minute and
             // carries no rest.
             SharedData::totalPlayTime = 60.0f * static_cast<float>(n);
             a.OnGameEnd(0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Ids::NameOf(c.id));
        engine::Engine::Instance().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(SharedData::SHOW_TUTORIAL, 0);
        SharedData::totalPlayTime = 0.0f;
        // A new service for each case, so progress made under one row cannot count towards the
        // next, although several rows use the same event.
        platform::LocalGamesService service(Ids::Catalog(), platform::GamesServiceMode::Online, 1);
        service.Open("");
        game::ServiceClients::gamesService = &service;
        engine::Engine::Instance().BeginBuild();
        auto& a = engine::GameObject::Create("AchievementsScript")
                      .AddComponent<PurrflyAchievementsScript>();
        engine::Engine::Instance().EndBuild();
        // Gives the sign-in and the list load time to finish; here the answers come with the
        // frames, not by a call from the test.
        Frames(60);
        // Without the list, reports would wait in the component's queue and the service would see
        // no progress at all.
        ASSERT_TRUE(a.achievementsListUpToDate);
        for (int n = 1; n <= c.target; ++n)
        {
            c.unit(a, n);
            const bool done = !service.Progress(c.id).completedAt.empty();
            // Checks both directions on every unit: for a target of 10, completion at 9 fails just
            // as a missing one at 10 does.
            ASSERT_EQ(done, n == c.target) << "unit " << n;
        }
        // The service is local to this pass of the loop, so the component that uses it has to go
        // first, and the shared pointer is cleared before the service is destroyed.
        engine::Engine::Instance().Reset();
        game::ServiceClients::gamesService = nullptr;
    }
}

}  // namespace
