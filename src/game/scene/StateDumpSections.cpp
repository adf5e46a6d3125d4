#include "game/scene/StateDumpSections.h"

#include "game/ui/ScreensDump.h"

namespace game
{

void DumpSections(nlohmann::json& j)
{
    // The screens' keys sit at the top level, as scripts read them.
    for (auto& [key, value] : DumpScreens().items())
        j[key] = value;
}

}  // namespace game
