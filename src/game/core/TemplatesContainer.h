#pragma once
// The game scene's object templates and the HUD objects other Parts reach
// through the game manager. Filled in by the scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace game
{

class PointsController;

class TemplatesContainer : public engine::Component
{
public:
    std::vector<engine::Prefab> cats;
    std::vector<engine::Prefab> houses;
    engine::Prefab fence;
    std::vector<engine::Prefab> platforms;
    engine::Prefab nearBackground;
    engine::Prefab middleBackground;
    engine::Prefab farBackground;
    std::vector<engine::Prefab> signs;
    engine::Prefab arrowUpSign;
    engine::Prefab arrowDownSign;
    // The banner shown on a perfect landing.
    engine::Handle<engine::GameObject> perfectObject;
    // The banner shown on a launch from a collapsing pole.
    engine::Handle<engine::GameObject> closeObject;
    engine::Handle<PointsController> scoreObject;
    engine::Prefab initialGround;
};

}  // namespace game
