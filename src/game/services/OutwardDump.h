#pragma once
// The state dump's settings, rate prompt, social page and opened links.
#include <nlohmann/json.hpp>

namespace game
{

void DumpOutward(nlohmann::json& j);

}  // namespace game
