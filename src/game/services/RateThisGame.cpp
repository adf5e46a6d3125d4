/*
 * Decides at a run's end whether the player sees the rate prompt or goes straight to the menu.
 * TryToShowPopUp weighs the saved play time, the accepted mark and the last date, then raises
 * ShowPopUp or GoToMenu. With the panel up, one answer closes it: Later leads to the menu at once,
 * Clicked goes by way of the store. popupOpen_ joins the two halves, so an answer without an open
 * panel does nothing.
 */
#include "game/services/RateThisGame.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/SocialLinks.h"
#include "platform/clock/DeviceClock.h"

namespace game
{

long long RateThisGame::CalendarDaysBetween(const platform::CivilTime& stored,
                                            const platform::CivilTime& today)
{
    // Stored at 23:50 and compared at 00:10 the next day gives 1. A clock moved back gives a
    // negative count, which is below the interval.
    return static_cast<long long>(today.DayNumber() - stored.DayNumber());
}

bool RateThisGame::ParseStoredDate(const std::string& text, platform::CivilTime& out)
{
    platform::CivilTime t;
    char tail = 0;
    // The last %c catches leftovers: a full date fills 6 fields, one more character makes it 7 and
    // the text is refused.
    const int read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day,
                                 &t.hour, &t.minute, &t.second, &tail);
    if (read != 6 || !t.IsValid())
        return false;
    out = t;
    return true;
}

void RateThisGame::TryToShowPopUp()
{
    const float played = engine::PlayerPrefs::GetFloat(SharedData::PLAYER_TOTAL_PLAY_TIME, 0.0f);
    // Exactly 300 seconds still goes to the menu, and so would a NaN, because the comparison is
    // negated.
    if (!(played > showPopupAfterSecondsOfPlayTime) ||
        engine::PlayerPrefs::GetInt(SharedData::ANDROID_RATE_GAME_POPUP_CLICKED, 0) != 0)
    {
        GoToMenu.Invoke();
        return;
    }
    const std::string text =
        engine::PlayerPrefs::GetString(SharedData::LAST_RATE_GAME_PROMPT_DATE, "");
    platform::CivilTime stored;
    bool due = true;
    // A date that cannot be read only ever held the prompt back: ask, and
    // the date written below mends the key.
    if (ParseStoredDate(text, stored))
        due = CalendarDaysBetween(stored, platform::DeviceClock::LocalNow()) >=
              rateGamePopupDayInterval;
    else
        engine::Log::Warning("Rate prompt: the stored prompt date is unreadable; asking now");
    StoreNow();
    if (due)
        ShowRateThisGamePopup();
    else
        GoToMenu.Invoke();
}

void RateThisGame::RateThisGamePopupClicked()
{
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    // Marked before the wait, so the acceptance does not depend on the coroutine finishing.
    engine::PlayerPrefs::SetInt(SharedData::ANDROID_RATE_GAME_POPUP_CLICKED, 1);
    StartCoroutine(OpenStoreThenMenu());
}

void RateThisGame::RateThisGamePopupLater()
{
    if (!popupOpen_)
        return;
    popupOpen_ = false;
    StoreNow();
    GoToMenu.Invoke();
}

void RateThisGame::ShowRateThisGamePopup()
{
    // Set before the event, so a listener that answers at once is not ignored.
    popupOpen_ = true;
    ShowPopUp.Invoke();
}

void RateThisGame::StoreNow()
{
    const platform::CivilTime now = platform::DeviceClock::LocalNow();
    char text[32];
    // Writes the same six fields in the order ParseStoredDate reads them; change both together.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    engine::PlayerPrefs::SetString(SharedData::LAST_RATE_GAME_PROMPT_DATE, text);
}

engine::Routine RateThisGame::OpenStoreThenMenu()
{
    // Waits in real time, so a stopped game clock cannot hold up the menu.
    co_await engine::WaitForSecondsRealtime(OpenStoreDelaySeconds);
    SocialLinks::OpenOwn(SocialLinks::StoreUrl());
    GoToMenu.Invoke();
}

}  // namespace game
