/*
 * Turns game events into achievement reports and keeps the unlocked counter on screen. One
 * instance stays registered; it signs in, and its counter is refreshed after a delay, at sign-in
 * and when reports are answered. Event handlers such as OnGameEnd and OnPerfectScored call
 * UnlockAchievement with either a plain unlock or an incremental share in percent plus a step
 * count. Streaks are separate counters, raised by IncrementAchievementSpree, compared with the
 * kSprees table and cleared at the end of a run.
 */
#include "game/services/PurrflyAchievementsScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServiceClients.h"
#include "platform/IAnalytics.h"

namespace game
{
namespace
{
using engine::Log;
using engine::PlayerPrefs;
using Ids = GamesServiceIds;

constexpr float kSecondsPerMinute = 60.0f;

struct Threshold
{
    int count;
    const char* id;
};
struct SpreeRule
{
    const char* name;
    Threshold thresholds[3];
};
// Each row ties a streak's name to three lengths and the achievement reported at each; the names
// must match those Spree() accepts, or the row is not reached.
const SpreeRule kSprees[] = {
    {PurrflyAchievementsScript::ResetableAchievement::perfectSpree,
     {{3, Ids::achievement_three_times_a_charm},
      {6, Ids::achievement_ambitious},
      {9, Ids::achievement_precise}}},
    {PurrflyAchievementsScript::ResetableAchievement::bonusSpree,
     {{3, Ids::achievement_gotta_catchem_all},
      {6, Ids::achievement_dream_catcher},
      {9, Ids::achievement_the_catcher_in_the_rye}}},
    {PurrflyAchievementsScript::ResetableAchievement::fastJumpSpree,
     {{2, Ids::achievement_lightning_jump},
      {4, Ids::achievement_one_tw_jump},
      {8, Ids::achievement_aint_nobody_got_time_for_that}}},
};
}  // namespace

void PurrflyAchievementsScript::OnCreated()
{
    AchievementsScript::OnCreated();
    if (!isLiveInstance())
    {
        // The copy a reloaded scene brings: its counter label is the new one.
        if (_instance && unlockedAchiCountText)
            _instance->SetCounterLabel(unlockedAchiCountText.Get());
        return;
    }
    // A second object that gets past the check above destroys itself, so it neither signs in nor
    // replaces the registered one.
    if (_instance && _instance != this)
    {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    ShowCount(0);
    // While the tutorial is still to be shown, sign-in waits for a later call to BeginSignIn.
    if (!SharedData::ShowTutorial())
        BeginSignIn();
}

void PurrflyAchievementsScript::OnDestroy()
{
    // A discarded copy is destroyed too, and must not clear the pointer to the instance that
    // stays.
    if (_instance == this)
        _instance = nullptr;
    AchievementsScript::OnDestroy();
}

void PurrflyAchievementsScript::BeginSignIn()
{
    // The delayed refresh starts alongside the sign-in and does not wait for its result; it counts
    // in real time, so a paused game does not hold it up.
    StartCoroutine(CountAfterDelay());
    LogIn();
}

engine::Routine PurrflyAchievementsScript::CountAfterDelay()
{
    co_await engine::WaitForSecondsRealtime(CountRefreshDelaySeconds);
    GetUnlockedAchiCount();
}

void PurrflyAchievementsScript::OnLoggedIn()
{
    GetUnlockedAchiCount();
    LeaderboardManager::SubmitBestScore();
}

// The submission or a run's reports have landed: the counter shows them.
void PurrflyAchievementsScript::OnReportsAnswered()
{
    GetUnlockedAchiCount();
}

void PurrflyAchievementsScript::SetCounterLabel(engine::Text* label)
{
    // The last text is kept in counterText_, so a label from a reloaded scene shows the current
    // count at once; null detaches the label.
    unlockedAchiCountText = label;
    if (label)
        label->SetText(counterText_);
}

void PurrflyAchievementsScript::ShowCount(int unlocked)
{
    counterText_ = std::to_string(unlocked) + "/" + std::to_string(SharedData::totalAchiCount);
    if (unlockedAchiCountText)
        unlockedAchiCountText->SetText(counterText_);
}

void PurrflyAchievementsScript::GetUnlockedAchiCount()
{
    platform::IGamesServiceClient* client = Client();
    if (!client || !client->LocalUser().authenticated)
    {
        ShowCount(0);
        return;
    }
    // Signed in: the last count stays up until the service answers.
    ShowCount(unlockedAchiCount);
    // The answer may arrive after this object is gone; the weak pointer lets the callback notice
    // before it touches any member.
    std::weak_ptr<bool> alive = Alive();
    client->LoadAchievements(
        [this, alive](bool success, const std::vector<platform::AchievementEntry>& entries)
        {
            // A failed load leaves the previous count on screen.
            if (alive.expired() || !success)
                return;
            Log::Info("Achi: started getting achi list");
            int completed = 0;
            for (const platform::AchievementEntry& e : entries) completed += e.completed ? 1 : 0;
            Log::Info("Achi: found unlocked " + std::to_string(completed) + "achis, out of total " +
                      std::to_string(entries.size()));
            unlockedAchiCount = completed;
            ShowCount(completed);
        });
}

void PurrflyAchievementsScript::OnGameEnd(int score)
{
    Log::Info("EVENT_TRACK OnGameEeeeeeeeeeeeend");
    if (ServiceClients::analytics)
        ServiceClients::analytics->SendAttributionEvent("game_end", {{"value", "1"}});

    UnlockAchievement(Ids::achievement_one_more_time, false, 0.0f, 1, "");
    // Each run adds a share of the target: 10 percent means ten runs, and 1 percent below means a
    // hundred.
    UnlockAchievement(Ids::achievement_i_dig_it, true, 10.0f, 1, "");
    UnlockAchievement(Ids::achievement_cannot_stop, true, 1.0f, 1, "");

    ReportPlayTime();

    Log::Info(engine::LogLine() << "Score at the end of the run: " << score);
    const float s = static_cast<float>(score);
    // The score is both the step count and the basis of the percentage: 100 points fill the first,
    // 500 the second (s / 5) and 1000 the third (s / 10).
    UnlockAchievement(Ids::achievement_look_after_the_penny, true, s, score, "");
    UnlockAchievement(Ids::achievement_points_make_the_world_jump, true, s / 5.0f, score, "");
    UnlockAchievement(Ids::achievement_get_to_the_point, true, s / 10.0f, score, "");

    ResetAchievementSpree(ResetableAchievement::perfectSpree);
    ResetAchievementSpree(ResetableAchievement::bonusSpree);
    ResetAchievementSpree(ResetableAchievement::fastJumpSpree);
}

// Whole minutes since the last run end count; the seconds left over wait for
// the next one.
void PurrflyAchievementsScript::ReportPlayTime()
{
    // The stored total must be read before it is overwritten below. With 400 seconds played, 250
    // already counted and 20 left over, counted is 170.
    const float counted =
        static_cast<float>(SharedData::totalPlayTime -
                           PlayerPrefs::GetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, 0.0f) +
                           PlayerPrefs::GetFloat(SharedData::PLAYER_PLAY_TIME_BUFFER, 0.0f));
    // The key holds the play already counted, so the next run end counts only what follows.
    PlayerPrefs::SetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME,
                          static_cast<float>(SharedData::totalPlayTime));
    if (counted >= kSecondsPerMinute)
    {
        // 170 seconds give 2 whole minutes, and 170 - 120 = 50 seconds go back to the buffer.
        const int minutes = static_cast<int>(std::floor(counted)) / 60;
        PlayerPrefs::SetFloat(SharedData::PLAYER_PLAY_TIME_BUFFER,
                              counted - kSecondsPerMinute * static_cast<float>(minutes));
        const float d = static_cast<float>(minutes);
        // The divisors set targets of 60, 240 and 480 minutes: 2 minutes are 2 / 0.6, about 3.3
        // percent, of the first.
        UnlockAchievement(Ids::achievement_one_giant_leap_for_catkind, true, d / 0.6f, minutes, "");
        UnlockAchievement(Ids::achievement_fantastic_4, true, d / 2.4f, minutes, "");
        UnlockAchievement(Ids::achievement_you_8_this_game, true, d / 4.8f, minutes, "");
    }
    else
        PlayerPrefs::SetFloat(SharedData::PLAYER_PLAY_TIME_BUFFER, std::max(counted, 0.0f));
}

void PurrflyAchievementsScript::OnPerfectScored()
{
    // One perfect is worth 10, 4 or 1 percent, for targets of 10, 25 and 100.
    UnlockAchievement(Ids::achievement_purrfection, true, 10.0f, 1, "");
    UnlockAchievement(Ids::achievement_this_ding_sound, true, 4.0f, 1, "");
    UnlockAchievement(Ids::achievement_the_more_of_ding_sound, true, 1.0f, 1, "");
    IncrementAchievementSpree(ResetableAchievement::perfectSpree, 1);
}

void PurrflyAchievementsScript::OnThatWasClose()
{
    UnlockAchievement(Ids::achievement_risky_buisness, true, 20.0f, 1, "");
    UnlockAchievement(Ids::achievement_adrenaline_junky, true, 5.0f, 1, "");
    UnlockAchievement(Ids::achievement_jump_slow_live_fast, true, 2.0f, 1, "");
}

void PurrflyAchievementsScript::OnSkinBuy()
{
    UnlockAchievement(Ids::achievement_new_skin_new_me, false, 0.0f, 1, "");
    UnlockAchievement(Ids::achievement_cameleon, true, 10.0f, 1, "");
    // The unlocked count must already include the skin just bought when this is called, or the
    // last purchase would not match.
    if (SharedData::CharachtersUnlocked == SharedData::TotalCharachters)
        UnlockAchievement(Ids::achievement_master_of_disguise, false, 0.0f, 1, "");
}

// Returns the address of the counter so callers can change it; an unknown name gives null, which
// they treat as nothing to do.
int* PurrflyAchievementsScript::Spree(const std::string& name)
{
    if (name == ResetableAchievement::perfectSpree)
        return &perfectSpree;
    if (name == ResetableAchievement::bonusSpree)
        return &bonusSpree;
    if (name == ResetableAchievement::fastJumpSpree)
        return &fastJumpSpree;
    return nullptr;
}

void PurrflyAchievementsScript::IncrementAchievementSpree(const std::string& name, int progress)
{
    int* counter = Spree(name);
    if (!counter)
        return;
    *counter += progress;
    for (const SpreeRule& rule : kSprees)
    {
        if (name != rule.name)
            continue;
        // The exact match reports each length once per streak, at 3, 6 and 9 for perfects, and
        // relies on steps of one: a larger progress could jump past a length without meeting it.
        for (const Threshold& t : rule.thresholds)
            if (*counter == t.count)
                UnlockAchievement(t.id, false, 0.0f, 1, "");
    }
}

void PurrflyAchievementsScript::ResetAchievementSpree(const std::string& name)
{
    if (int* counter = Spree(name))
        *counter = 0;
}

void PurrflyAchievementsScript::OnTest1()
{
    // A step is 0.2 percent, so 500 calls fill it; the 0.1 percent in OnTest2 takes 1000.
    UnlockAchievement(Ids::achievement_testincremental1, true, 0.2f, 1, "");
}

void PurrflyAchievementsScript::OnTest2()
{
    UnlockAchievement(Ids::achievement_testincremental2, true, 0.1f, 1, "");
}

}  // namespace game
