#pragma once
// What aiming needs from input each frame: is the screen pressed, and where
// (screen pixels, origin bottom-left, z always 0).
#include "engine/core/Math.h"

namespace game
{

class IController
{
public:
    virtual ~IController() = default;
    virtual bool IsScreenTouched() = 0;
    virtual engine::Vector3 GetTouchPosition() = 0;
};

}  // namespace game
