#pragma once
// The rate prompt at a run's end: once the player's total play time passes
// the gate, it is offered at the first run end and then at most once every
// few calendar days, until the player accepts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/clock/CivilTime.h"

namespace game
{

class RateThisGame : public engine::Component
{
public:
    // Five minutes: a few runs in, the player knows the game; a prompt
    // earlier would interrupt someone still learning the slingshot.
    float showPopupAfterSecondsOfPlayTime = 300.0f;
    // Three calendar days: asked again within the week, never twice a day.
    int rateGamePopupDayInterval = 3;
    engine::Event<> ShowPopUp;
    engine::Event<> GoToMenu;

    void TryToShowPopUp();
    void RateThisGamePopupClicked();
    void RateThisGamePopupLater();
    void ShowRateThisGamePopup();

    // The panel is up (between ShowPopUp and the player's answer).
    bool PopupOpen() const { return popupOpen_; }

    static constexpr float OpenStoreDelaySeconds = 0.3f;
    // Today minus the stored day, times of day ignored.
    static long long CalendarDaysBetween(const platform::CivilTime& stored,
                                         const platform::CivilTime& today);
    // Reads the stored prompt date's text; false when it is no real date.
    static bool ParseStoredDate(const std::string& text, platform::CivilTime& out);

private:
    void StoreNow();
    engine::Routine OpenStoreThenMenu();
    bool popupOpen_ = false;
};

}  // namespace game
