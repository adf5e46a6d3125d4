/*
 * Sends scores to the leaderboard and keeps two saved numbers, the highest owed and the highest
 * taken. A run's score goes to Send when the user is signed in and to Owe otherwise; the service's
 * answer in Send then settles both numbers, which SubmitBestScore reads at the next sign-in.
 */
#include "game/services/LeaderboardManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/ServiceClients.h"
#include "platform/games/IGamesServiceClient.h"

namespace game
{
namespace
{
using engine::PlayerPrefs;
}  // namespace

void LeaderboardManager::ReportLeaderboardScore(int scoreToReport)
{
    platform::IGamesServiceClient* client = ServiceClients::gamesService;
    if (!client)
        return;
    if (!client->LocalUser().authenticated)
    {
        Owe(scoreToReport);
        return;
    }
    Send(scoreToReport);
}

void LeaderboardManager::SubmitBestScore()
{
    const int best = std::max(SharedData::BestScore(), PlayerPrefs::GetInt(OwedKey, 0));
    // With a saved best of 80 and 95 owed, 95 is sent, unless 95 or more was already taken; zero
    // is not sent.
    if (best > 0 && best > PlayerPrefs::GetInt(TakenKey, 0))
        Send(best);
}

void LeaderboardManager::Send(int score)
{
    platform::IGamesServiceClient* client = ServiceClients::gamesService;
    if (!client)
        return;
    engine::Log::Info("AchievementsScript: reporting the score " + std::to_string(score) +
                      " to the leaderboard");
    client->ReportScore(GamesServiceIds::leaderboard_high_score, static_cast<std::int64_t>(score),
                        [score](bool taken)
                        {
                            if (!taken)
                            {
                                Owe(score);
                                return;
                            }
                            if (score > PlayerPrefs::GetInt(TakenKey, 0))
                                PlayerPrefs::SetInt(TakenKey, score);
                            // A score taken clears a debt no higher than itself: 50 clears an owed
                            // 40 but leaves an owed 60 for a later sign-in.
                            if (PlayerPrefs::GetInt(OwedKey, 0) <= score)
                                PlayerPrefs::DeleteKey(OwedKey);
                        });
}

void LeaderboardManager::Owe(int score)
{
    // A lower score does not replace a higher debt, as one number is enough for a board of best
    // scores.
    if (score > PlayerPrefs::GetInt(OwedKey, 0))
        PlayerPrefs::SetInt(OwedKey, score);
}

void LeaderboardManager::ShowLeaderboardsUI()
{
    if (platform::IGamesServiceClient* client = ServiceClients::gamesService)
        client->ShowLeaderboardUI();
}

}  // namespace game
