/*
 * Forwards scores and the request for the leaderboard screen to the games service that is set at
 * the time of the call; with none set, both do nothing.
 */
#include "game/services/LeaderboardManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/ServiceClients.h"
#include "platform/games/IGamesServiceClient.h"

namespace game
{

void LeaderboardManager::ReportLeaderboardScore(int scoreToReport)
{
    platform::IGamesServiceClient* client = ServiceClients::gamesService;
    if (!client)
        return;
    engine::Log::Info("AchievementsScript: reporting the score " + std::to_string(scoreToReport) +
                      " to the leaderboard");
    // The null callback means no result comes back here, so a failed report goes unnoticed.
    client->ReportScore(GamesServiceIds::leaderboard_high_score,
                        static_cast<std::int64_t>(scoreToReport), nullptr);
}

void LeaderboardManager::ShowLeaderboardsUI()
{
    if (platform::IGamesServiceClient* client = ServiceClients::gamesService)
        client->ShowLeaderboardUI();
}

}  // namespace game
