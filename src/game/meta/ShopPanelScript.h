#pragma once
// The diamond shop panel: its video button asks for a rewarded video that
// pays diamonds, as the skins shop's does.
#include "engine/core/Component.h"

namespace game
{

class ShopPanelScript : public engine::Component
{
public:
    void WatchAdForGems();
};

}  // namespace game
