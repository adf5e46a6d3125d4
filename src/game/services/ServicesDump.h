#pragma once
// The achievements' and the leaderboard's part of the state dump:
//   achievements{signedIn, listUpToDate, unlocked, counterText,
//                queue[{id, incremental, progress}]}
//   leaderboard{best, entries[{score, date}]}   (the local service's, for its user)
#include <nlohmann/json.hpp>

namespace game
{

void DumpServices(nlohmann::json& j);

}  // namespace game
