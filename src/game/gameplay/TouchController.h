#pragma once
// Input for touch screens: only the first finger aims.
#include "game/gameplay/IController.h"

namespace game
{

class TouchController : public IController
{
public:
    // The first touch exists and is neither ended nor canceled.
    bool IsScreenTouched() override;
    // The first touch's position (also in the frame it lifts), else zero.
    engine::Vector3 GetTouchPosition() override;
};

}  // namespace game
