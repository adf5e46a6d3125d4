#pragma once
// The tutorial in the state dump: "tutorial" {mode, step, state, overlayVisible, alpha,
// can, hand {visible, x, y, pressed}}.
#include <nlohmann/json.hpp>

namespace game
{

void DumpTutorial(nlohmann::json& j);

}  // namespace game
