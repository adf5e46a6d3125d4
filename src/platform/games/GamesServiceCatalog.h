#pragma once
// What the service is configured with, as a console would hold it: each
// achievement's identifier, the name its texts are found under, and its
// step count (1 for an achievement that is simply unlocked), plus the
// leaderboard's identifier.
#include <string>
#include <vector>

namespace platform
{

struct AchievementDefinition
{
    std::string id;
    // Localisation terms "Achievements/" + name + "/Title" and "/Locked".
    std::string name;
    int totalSteps = 1;
    // A developer entry: kept by the service, never listed on its screens.
    bool hidden = false;
    bool incremental() const { return totalSteps > 1; }
};

struct GamesServiceCatalog
{
    std::vector<AchievementDefinition> achievements;
    std::string leaderboardId;

    // The achievements players see.
    int VisibleCount() const
    {
        int n = 0;
        for (const AchievementDefinition& a : achievements) n += a.hidden ? 0 : 1;
        return n;
    }

    const AchievementDefinition* Find(const std::string& id) const
    {
        for (const AchievementDefinition& a : achievements)
            if (a.id == id)
                return &a;
        return nullptr;
    }
};

}  // namespace platform
