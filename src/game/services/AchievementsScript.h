#pragma once
// The games-service wrapper: sign-in, the player's achievement list, reports
// of unlocks and incremental progress, and the queue of reports that could
// not be sent (signed out, or the list not loaded yet). The queue is kept in
// the saved data as "toGrant_" + n + "_id" / "_incremental" / "_progress"
// and submitted after the next successful list load. An entry leaves the
// queue only for what the service has answered as taken: a report refused
// or unanswered (the game killed) is sent again. A local mark (1.0
// saved under the achievement's identifier) stops reports of what is
// already unlocked. One instance lives across scene loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/games/IGamesServiceClient.h"

namespace game
{

class AchievementsScript : public engine::Component
{
public:
    struct AchievementData
    {
        std::string id;
        float progress = 0.0f;
        bool incremental = false;
    };

    static constexpr const char* CURRENT_USER_ID_KEY = "currentUserId";
    static constexpr const char* ACHIEVEMENTS_TO_GRANT_PREFIX_KEY = "toGrant_";
    static constexpr const char* ACHIEVEMENTS_TO_GRANT_ID_POSTFIX_KEY = "_id";
    static constexpr const char* ACHIEVEMENTS_TO_GRANT_INCREMENTAL_POSTFIX_KEY = "_incremental";
    static constexpr const char* ACHIEVEMENTS_TO_GRANT_PROGRESS_POSTFIX_KEY = "_progress";

    static AchievementsScript* Instance() { return _instance.Get(); }

    bool achievementsListUpToDate = false;
    bool achievementsDuringUpdate = false;
    std::string currentUserId;
    std::vector<AchievementData> achievementsList;
    std::vector<AchievementData> achievementsToGrant;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    // The creation hook; a derived class calls the base first.
    virtual void OnCreated();
    virtual void LoadPrefsValues();
    virtual void SavePrefsValues();

    void ShowAchievementsList();
    // `amount`: the share of the target this report carries, in percent;
    // `incrementalProgress`: the service steps to add.
    void UnlockAchievement(std::string_view achievementId, bool incremental, float amount,
                           int incrementalProgress, std::string_view achievementName);
    void LogIn();
    void GetAchievementsList();
    void DebugLogAchievements();
    void SubmitStoredAchievements();
    void ResetUnlockedAchievements();

    // The key of field `postfix` of queue entry n ("toGrant_3_progress").
    static std::string QueueKey(int n, const char* postfix);
    // "10", "0.2", "33.3333": floats as the logs write them.
    static std::string FloatText(float value);
    static bool IsMarkedUnlocked(std::string_view achievementId);

protected:
    // This object is the live instance (a copy destroys itself in OnCreated).
    bool isLiveInstance() const { return _instance == this; }
    // Runs after a successful sign-in has asked for the list.
    virtual void OnLoggedIn() {}
    // Runs when the last report sent has been answered: the service now
    // holds everything it was sent.
    virtual void OnReportsAnswered() {}
    static platform::IGamesServiceClient* Client();
    // Callbacks arrive frames later: they check this before touching the object.
    std::weak_ptr<bool> Alive() const { return alive_; }

private:
    // Lives across scene loads, but a test or a quit can still end it.
    static inline engine::Handle<AchievementsScript> _instance;

    // `steps`: an incremental report's step count, all of which is queued.
    void AddToGrantAchievement(std::string_view achievementId, bool incremental, float amount,
                               std::string_view achievementName, int steps);
    void WriteQueueEntry(int n);
    void RewriteQueue();
    void DeleteQueueKeysFrom(int n);
    bool UserChanged(std::string& newName) const;
    void OnListLoaded(bool success, const std::vector<platform::AchievementEntry>& entries);
    engine::Routine LoadListNextFrame();
    void ReportNonIncremental(const std::string& id, const std::string& name);
    // Sends `amount` of queued entry `id` and takes it off the queue once answered as taken.
    void SendQueued(const std::string& id, bool incremental, float amount);
    void OnQueuedAnswered(const std::string& id, float amount, bool taken);
    void TakeFromQueue(const std::string& id, float amount);
    float InFlight(const std::string& id) const;
    bool QueueHasUnsent() const;
    void ReportAnswered(bool taken);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // What of the queue has been sent and not answered yet, per id.
    std::vector<AchievementData> inFlight_;
    int answersOwed_ = 0;
};

}  // namespace game
