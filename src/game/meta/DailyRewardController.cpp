/*
 * Decides when the daily reward is due, drives the button's text and shake, and pays the diamonds.
 * Everything hangs on last_, the time of the last reward: Awake loads it, and a payout or an
 * acknowledged notice sets it to now and saves it. StartCountdown hands the resulting deadline to
 * a coroutine that redraws the button each frame until the deadline passes, then gives way to the
 * shaking one. That deadline is fixed when the coroutine starts, so code that changes last_ must
 * stop the running coroutine and start afresh.
 */
#include "game/meta/DailyRewardController.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/meta/RewardDiamondsController.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"

namespace game
{
namespace
{
using platform::DeviceClock;
using platform::Ticks;
}  // namespace

void DailyRewardController::Awake()
{
    // Pays what a shower of an earlier run still owed, before a new reward can start a shower that
    // saves its own rest under the same key.
    RewardDiamondsController::PayUnfinishedShower();
    const std::string saved = SharedData::LastRewardTime();
    if (!platform::DateTimeText::ParseUtc(saved, last_))
    {
        engine::Log::Warning("PF::time::LastRewardTime \"" + saved +
                             "\" cannot be read; the reward is due");
        last_ = platform::MinTicks;
    }
    // The tutorial leads to this reward and its skin costs more than a new
    // player has without it: a tutorial repeated after a killed process
    // must find it due again. Past the tutorial the saved time holds.
    if (SharedData::ShowTutorial() && engine::PlayerPrefs::GetInt(TutorialRewardDueKey, 0) == 1)
        last_ = platform::MinTicks;
}

void DailyRewardController::OnEnable()
{
    StartCountdown();
}

void DailyRewardController::OnDisable()
{
    // Clearing the handle leaves nothing stale to stop later; OnEnable starts a new countdown from
    // last_, so time spent disabled still counts.
    if (routine_)
        StopCoroutine(routine_);
    routine_ = {};
}

Ticks DailyRewardController::Interval() const
{
    // Worked in double because the hours may be fractional, then rounded to whole ticks: 8 hours
    // are 28800 seconds, 0.5 hours are 1800, each times TicksPerSecond.
    const double ticks = static_cast<double>(HoursBetweenRewards) * 3600.0 *
                         static_cast<double>(platform::TicksPerSecond);
    return static_cast<Ticks>(std::llround(ticks));
}

bool DailyRewardController::IsDue() const
{
    // With last_ at MinTicks the sum lies far in the past, so the reward is due without a separate
    // flag.
    return DeviceClock::UtcNow() >= last_ + Interval();
}

bool DailyRewardController::NoticeShown() const
{
    return ENGINE_CHECK(CheaterDetected) && CheaterDetected->activeSelf();
}

void DailyRewardController::StartCountdown()
{
    // An inactive object gets no coroutine; OnEnable starts the countdown once it is active.
    if (gameObject().activeInHierarchy())
        routine_ = StartCoroutine(Countdown(last_ + Interval()));
}

void DailyRewardController::StartShaking()
{
    if (gameObject().activeInHierarchy())
        routine_ = StartCoroutine(Shaking());
}

engine::Routine DailyRewardController::Countdown(Ticks whenReady)
{
    for (;;)
    {
        const Ticks now = DeviceClock::UtcNow();
        if (now >= whenReady)
        {
            SetTagWidth(TagWidth);
            SetButtonText(engine::Localization::Get("Ready").c_str());
            // StartShaking puts the new coroutine into routine_, so that the handle follows
            // whichever one is live; this one ends right after.
            StartShaking();
            co_return;
        }
        const Ticks remaining = whenReady - now;
        // Remaining time exceeds the interval exactly when now is earlier than last_. With 8
        // hours, a clock set back 2 hours just after a reward leaves 10 and raises the notice; set
        // back 2 hours when 3 have passed, it leaves 7 and counts down as usual.
        if (remaining <= Interval())
            ShowRemaining(remaining);
        else
        {
            // The clock was set back: more than a whole interval to wait.
            char text[40];
            platform::DateTimeText::FormatTimeSpan(remaining, text, sizeof text);
            SetTagWidth(WideTagWidth);
            SetButtonText(text);
            // The loop comes here every frame while the clock is behind; the visible notice keeps
            // the canvas and the second shaking coroutine from being started again.
            if (!NoticeShown())
            {
                ShowCheaterNotice();
                co_await RaiseButtonAboveNotice();
                // Runs beside the countdown and is not kept in routine_, so stopping routine_
                // leaves it going; GiveReward and ImSorry end it with StopAllCoroutines.
                StartCoroutine(Shaking());
            }
        }
        co_await engine::NextFrame();
    }
}

// The canvas takes its place in the drawing only after a frame; its order is
// set once it is there.
engine::Routine DailyRewardController::RaiseButtonAboveNotice()
{
    co_await engine::WaitForEndOfFrame();
    if (noticeCanvas_)
    {
        noticeCanvas_->SetOverrideSorting(true);
        noticeCanvas_->SetSortingOrder(NoticeSortingOrder);
    }
    co_await engine::WaitForEndOfFrame();
}

void DailyRewardController::ShowCheaterNotice()
{
    if (ENGINE_CHECK(CheaterDetected))
        CheaterDetected->SetActive(true);
    // A canvas still held from an earlier notice is reused rather than added twice.
    if (ENGINE_CHECK(RewardButtonImage) && !noticeCanvas_)
        noticeCanvas_ = &RewardButtonImage->AddComponent<engine::Canvas>();
}

void DailyRewardController::ShowRemaining(Ticks remaining)
{
    // The hours, minutes and seconds components of the span: "7:05:09".
    const long long seconds = remaining / platform::TicksPerSecond;
    SetTagWidth(TagWidth);
    char text[16];
    // 25509 seconds give 7, 425 % 60 = 5 and 25509 % 60 = 9, so "7:05:09". Parts of a second are
    // dropped, so the last second reads "0:00:00".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600 % 24, seconds / 60 % 60,
                  seconds % 60);
    SetButtonText(text);
}

engine::Routine DailyRewardController::Shaking()
{
    for (;;)
    {
        co_await engine::WaitForSecondsRealtime(ShakeSeconds);
        if (ENGINE_CHECK(RewardButtonAnimator))
            RewardButtonAnimator->SetTrigger("Shake");
    }
}

void DailyRewardController::SetButtonText(const char* text)
{
    // Written only when it changes: the countdown asks every frame.
    if (ENGINE_CHECK(buttonText) && std::strcmp(buttonText->text().c_str(), text) != 0)
        buttonText->SetText(text);
}

void DailyRewardController::SetTagWidth(float width)
{
    if (ENGINE_CHECK(buttonTag) && buttonTag->sizeDelta().x != width)
        buttonTag->SetSizeDelta({width, buttonTag->sizeDelta().y});
}

void DailyRewardController::SaveLastNow()
{
    // One clock reading serves both the saved text and last_, so the two describe the same moment.
    const Ticks now = DeviceClock::UtcNow();
    SharedData::SetLastRewardTime(platform::DateTimeText::ToIso8601Utc(now));
    last_ = now;
}

void DailyRewardController::GiveReward()
{
    if (!IsDue())
    {
        // "Ready" was shown, then the clock went back: the tap shows the wait
        // (or the notice) now rather than leave a button that pays nothing.
        if (routine_)
            StopCoroutine(routine_);
        routine_ = {};
        StartCountdown();
        return;
    }
    const bool shower = ENGINE_CHECK(RewardDiamondsController);
    // The upper bound is exclusive, hence the + 1: 30 and 50 become Range(30, 51), which can draw
    // 50.
    int amountGiven = engine::Random::Range(DiamondsToGive.Min, DiamondsToGive.Max + 1);
    if (GameManager::is_in_tutorial)
        amountGiven = TutorialReward - (shower ? RewardDiamondsController->activeDiamonds : 0);
    // Comes before the payout, so a second tap finds the reward no longer due and pays nothing.
    SaveLastNow();
    engine::PlayerPrefs::DeleteKey(TutorialRewardDueKey);
    if (shower)
        RewardDiamondsController->TriggerDiamonds(amountGiven);
    else if (Player* player = GameManager::Player())
        player->IncrementDiamondsAmount(amountGiven);  // a release game still pays
    StopAllCoroutines();
    StartCountdown();
}

void DailyRewardController::makeAvailable()
{
    // The old countdown holds its own deadline and would write the remaining time over "Ready" on
    // its next frame.
    if (routine_)
        StopCoroutine(routine_);
    routine_ = {};
    last_ = platform::MinTicks;
    engine::PlayerPrefs::SetInt(TutorialRewardDueKey, 1);
    SetButtonText(engine::Localization::Get("Ready").c_str());
    StartShaking();
}

void DailyRewardController::ImSorry()
{
    if (ENGINE_CHECK(CheaterDetected))
        CheaterDetected->SetActive(false);
    if (noticeCanvas_)
        engine::Destroy(*noticeCanvas_);
    noticeCanvas_ = nullptr;
    // Restarts the wait from the clock as it stands now, so the remaining time no longer exceeds
    // the interval and the notice stays away.
    SaveLastNow();
    StopAllCoroutines();
    StartCountdown();
}

}  // namespace game
