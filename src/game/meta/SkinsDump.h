#pragma once
// The skins shop in the state dump: "skins" with the active and selected
// characters, the owned count and names, the page shown, the number of
// pages, whether the buy button is up and the price on it.
#include <nlohmann/json.hpp>

namespace game
{

void DumpSkins(nlohmann::json& j);

}  // namespace game
