#pragma once
// The games-service client as the game uses it: sign-in, the local user,
// achievements, one leaderboard and the service's own screens. Every answer
// comes through a callback on the main thread, never before the call
// returns (a real service answers over the network, frames later).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform
{

struct GamesServiceUser
{
    bool authenticated = false;
    std::string userName;
};

// One achievement of the signed-in user as the service knows it.
struct AchievementEntry
{
    std::string id;
    double percentCompleted = 0.0;
    bool completed = false;
};

struct AchievementDescription
{
    std::string id;
    std::string title;
    std::string unachievedDescription;  // the text shown while it is locked
};

class IGamesServiceClient
{
public:
    using Answer = std::function<void(bool success)>;
    // `success` false: the service could not be reached; `entries` is empty.
    using AchievementsAnswer =
        std::function<void(bool success, const std::vector<AchievementEntry>& entries)>;
    using DescriptionsAnswer = std::function<void(const std::vector<AchievementDescription>&)>;

    virtual ~IGamesServiceClient() = default;

    // Configures and starts the client; call once before anything else.
    virtual void Activate(bool debugLogging) = 0;
    virtual void Authenticate(Answer answer) = 0;
    virtual GamesServiceUser LocalUser() const = 0;
    virtual void LoadAchievements(AchievementsAnswer answer) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, Answer answer) = 0;
    virtual void ReportProgress(const std::string& id, double percent, Answer answer) = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score,
                             Answer answer) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    virtual void LoadAchievementDescriptions(DescriptionsAnswer answer) = 0;
};

}  // namespace platform
