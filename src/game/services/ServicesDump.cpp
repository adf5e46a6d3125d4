/*
 * Copies the achievement script's state and the local service's scores into two JSON objects,
 * filling in plain defaults where a source is absent so that a reader finds the same keys either
 * way.
 */
#include "game/services/ServicesDump.h"

#include "game/services/GamesServiceSetup.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/services/ServiceClients.h"
#include "platform/games/LocalGamesService.h"

namespace game
{

// j must be an object or null: indexing by key turns a null value into an object, but throws on an
// array or a number.
void DumpServices(nlohmann::json& j)
{
    nlohmann::json a = nlohmann::json::object();
    platform::IGamesServiceClient* client = ServiceClients::gamesService;
    a["signedIn"] = client ? client->LocalUser().authenticated : false;
    // Made an array up front, so without a script the dump shows [] and not null.
    nlohmann::json queue = nlohmann::json::array();
    if (PurrflyAchievementsScript* s = PurrflyAchievementsScript::Instance())
    {
        a["listUpToDate"] = s->achievementsListUpToDate;
        a["unlocked"] = s->unlockedAchiCount;
        a["counterText"] = s->counterText();
        // Each entry is a braced list of key and value pairs, which the JSON library turns into
        // one object per queued report.
        for (const AchievementsScript::AchievementData& e : s->achievementsToGrant)
            queue.push_back(
                {{"id", e.id}, {"incremental", e.incremental}, {"progress", e.progress}});
    }
    else
    {
        a["listUpToDate"] = false;
        a["unlocked"] = 0;
        a["counterText"] = "";
    }
    a["queue"] = queue;
    j["achievements"] = a;

    nlohmann::json board = {{"best", 0}, {"entries", nlohmann::json::array()}};
    // Only the local service keeps scores that can be read here; with another client the board
    // stays at best 0 and no entries.
    if (platform::LocalGamesService* local = LocalGamesServiceInstance())
    {
        board["best"] = local->BestScore();
        for (const platform::GamesServiceStore::Score& s : local->Scores())
            board["entries"].push_back({{"score", s.score}, {"date", s.reportedAt}});
    }
    j["leaderboard"] = board;
}

}  // namespace game
