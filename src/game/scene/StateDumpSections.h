#pragma once
// The parts of the state dump each subsystem writes about itself.
#include <nlohmann/json.hpp>

namespace game
{

// Adds every subsystem's section to `j` (the cat, the slingshot, the camera,
// the poles, the items, the screens, ...).
void DumpSections(nlohmann::json& j);

}  // namespace game
