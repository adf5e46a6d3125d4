#pragma once
// The daily reward's part of the state dump, "reward": whether it is due,
// the button's text, whether the clock-set-back notice is up, the shower
// (running, images still flying) and the saved "LastRewardTime".
#include <nlohmann/json.hpp>

namespace game
{

void DumpReward(nlohmann::json& j);

}  // namespace game
