#pragma once
// The course's sections of the state dump: "camera", "poles", "items",
// "itemsManager" and "spawner".
#include <nlohmann/json.hpp>

namespace game
{

void DumpWorld(nlohmann::json& j);

}  // namespace game
