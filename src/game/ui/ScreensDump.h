#pragma once
// The screens' part of the state dump: "activePanel", "historyDepth",
// "continueOfferShown", "adShowing".
#include <nlohmann/json.hpp>

namespace game
{

nlohmann::json DumpScreens();

}  // namespace game
