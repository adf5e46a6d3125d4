#include "game/scene/StateDumpSections.h"

namespace game
{

void DumpSections(nlohmann::json& /*j*/)
{
    // Subsystems add their sections here as they join the scene.
}

}  // namespace game
