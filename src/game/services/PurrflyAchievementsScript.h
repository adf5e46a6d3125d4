#pragma once
// The game's achievement rules on top of the service wrapper: which events
// advance which of the 27 achievements and by how much, the three spree
// counters, the play-time minutes carried between runs, and the "n/27"
// counter on the menu's achievements button. Gameplay reaches it only
// through Instance(), and only outside the tutorial.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/services/AchievementsScript.h"

namespace engine
{
class Text;
}

namespace game
{

class PurrflyAchievementsScript : public AchievementsScript
{
public:
    struct ResetableAchievement
    {
        static constexpr const char* perfectSpree = "perfectSpree";
        static constexpr const char* bonusSpree = "bonusSpree";
        static constexpr const char* fastJumpSpree = "fastJumpSpree";
    };
    static constexpr float CountRefreshDelaySeconds = 6.0f;

    static PurrflyAchievementsScript* Instance() { return _instance.Get(); }

    // The menu's counter; set by its label (UnlockedAchiCountLabel). The
    // script outlives the scene the label is in.
    engine::Handle<engine::Text> unlockedAchiCountText;
    int unlockedAchiCount = 0;
    int perfectSpree = 0;
    int bonusSpree = 0;
    int fastJumpSpree = 0;

    void OnCreated() override;
    void OnDestroy() override;

    void OnGameEnd(int score);
    void OnPerfectScored();
    void OnThatWasClose();
    void OnSkinBuy();
    void IncrementAchievementSpree(const std::string& name, int progress);
    void ResetAchievementSpree(const std::string& name);
    void GetUnlockedAchiCount();
    void BeginSignIn();
    // The developer test button's reports.
    void OnTest1();
    void OnTest2();

    // What the counter shows now ("3/27").
    const std::string& counterText() const { return counterText_; }
    void SetCounterLabel(engine::Text* label);

protected:
    void OnLoggedIn() override;
    void OnReportsAnswered() override;

private:
    static inline engine::Handle<PurrflyAchievementsScript> _instance;

    engine::Routine CountAfterDelay();
    void ReportPlayTime();
    void ShowCount(int unlocked);
    int* Spree(const std::string& name);

    std::string counterText_;
};

}  // namespace game
