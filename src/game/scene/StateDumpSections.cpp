#include "game/scene/StateDumpSections.h"

#include "game/gameplay/GameplayDump.h"
#include "game/meta/RewardDump.h"
#include "game/meta/SkinsDump.h"
#include "game/services/OutwardDump.h"
#include "game/services/ServicesDump.h"
#include "game/tutorial/TutorialDump.h"
#include "game/ui/ScreensDump.h"
#include "game/world/WorldDump.h"

namespace game
{

void DumpSections(nlohmann::json& j)
{
    DumpGameplay(j);
    DumpWorld(j);
    DumpServices(j);
    DumpOutward(j);
    DumpSkins(j);
    DumpReward(j);
    DumpTutorial(j);
    // The screens' keys sit at the top level, as scripts read them.
    // Held in a local: items() of a temporary would outlive the object.
    const nlohmann::json screens = DumpScreens();
    for (const auto& [key, value] : screens.items()) j[key] = value;
}

}  // namespace game
