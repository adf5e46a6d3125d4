#pragma once
// Input for desktop builds: the primary mouse button aims.
#include "game/gameplay/IController.h"

namespace game
{

class MouseController : public IController
{
public:
    bool IsScreenTouched() override;
    engine::Vector3 GetTouchPosition() override;
};

}  // namespace game
