#pragma once
// The daily reward button: a countdown to the next reward, "Ready" with a
// shake every few seconds once it is due, and a diamond shower when it is
// taken. A device clock set back since the last reward makes the wait longer
// than the interval: the button then shows the raw remaining time with a
// notice, and acknowledging it restarts the full interval.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/clock/CivilTime.h"

namespace engine
{
class Animator;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game
{

class RewardDiamondsController;

class DailyRewardController : public engine::Component
{
public:
    struct DiamondsToGiveRange
    {
        int Max = 50;
        int Min = 30;
    };
    static constexpr int TutorialReward = 75;
    static constexpr float ShakeSeconds = 3.0f;
    static constexpr int NoticeSortingOrder = 100;  // the button above its notice
    // 1 from the moment the first run's reward is made due until it is
    // collected: a tutorial that a killed process repeats finds it due again.
    static constexpr const char* TutorialRewardDueKey = "tutorialRewardDue";

    engine::Handle<engine::Animator> RewardButtonAnimator;  // trigger "Shake"
    engine::Handle<engine::GameObject> RewardButtonImage;   // gets the notice's canvas
    engine::Handle<engine::Text> buttonText;
    // The tag behind the text: widened for the long form of a set-back clock.
    engine::Handle<engine::RectTransform> buttonTag;
    float TagWidth = 150.0f;
    float WideTagWidth = 250.0f;
    engine::Handle<game::RewardDiamondsController> RewardDiamondsController;
    engine::Handle<engine::GameObject> CheaterDetected;  // the clock-set-back notice
    // Drawn from Min to Max inclusive. At least one continue's worth (30),
    // at most a rewarded video's (50): the free reward never outbids the
    // video, and at 15 or more every one of the shower's 15 steps adds.
    DiamondsToGiveRange DiamondsToGive;
    float HoursBetweenRewards = 8.0f;

    // The button's action: pays when due, else does nothing.
    void GiveReward();
    // Due at once (the first run's end); the saved time is left as it is,
    // and only a still pending tutorial keeps it due across a restart.
    void makeAvailable();
    // The notice's acknowledgement: a full interval from now.
    void ImSorry();

    platform::Ticks last() const { return last_; }
    platform::Ticks Interval() const;
    bool IsDue() const;
    bool NoticeShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Countdown(platform::Ticks whenReady);
    engine::Routine Shaking();
    engine::Routine RaiseButtonAboveNotice();
    void ShowRemaining(platform::Ticks remaining);
    void ShowCheaterNotice();
    void SaveLastNow();
    void StartCountdown();
    void StartShaking();
    void SetButtonText(const char* text);
    void SetTagWidth(float width);

    platform::Ticks last_ = platform::MinTicks;
    engine::RoutineHandle routine_{};
    // Made while the notice shows, so that the button draws over it.
    engine::Handle<engine::Canvas> noticeCanvas_;
};

}  // namespace game
