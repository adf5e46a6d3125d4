#pragma once
// The games-service fake for tests: records every call in order and keeps
// the answers until the test delivers them (as the frames of a real service
// would), with the user, the sign-in result and the achievement list the
// test chose.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/games/IGamesServiceClient.h"

namespace platform
{

class RecordingGamesService : public IGamesServiceClient
{
public:
    enum class Kind
    {
        Authenticate,
        LoadAchievements,
        Increment,
        ReportProgress,
        ReportScore,
        ShowAchievements,
        ShowLeaderboard,
        LoadDescriptions
    };
    struct Call
    {
        Kind kind;
        std::string id;
        double amount = 0.0;  // steps, percent or score
    };

    void Activate(bool debugLogging) override;
    void Authenticate(Answer answer) override;
    GamesServiceUser LocalUser() const override { return user; }
    void LoadAchievements(AchievementsAnswer answer) override;
    void IncrementAchievement(const std::string& id, int steps, Answer answer) override;
    void ReportProgress(const std::string& id, double percent, Answer answer) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Answer answer) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    void LoadAchievementDescriptions(DescriptionsAnswer answer) override;

    // Runs every answer held so far (and none that those answers cause).
    void DeliverAll();
    std::size_t pending() const { return pending_.size(); }
    // The recorded calls of one kind.
    std::vector<Call> Of(Kind kind) const;
    void ClearCalls() { calls.clear(); }

    // What the next answers say.
    bool signInSucceeds = true;
    bool loadSucceeds = true;
    bool reportSucceeds = true;
    std::vector<AchievementEntry> achievements;
    std::vector<AchievementDescription> descriptions;
    // The local user; a successful sign-in sets `authenticated`.
    GamesServiceUser user{false, "alice"};

    int activateCount = 0;
    std::vector<Call> calls;

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
