#pragma once
// One finger on the screen as the game reads it for the current frame.
#include "engine/core/Math.h"

namespace engine
{

enum class TouchPhase
{
    Began,       // went down this frame
    Moved,       // moved since the last frame
    Stationary,  // held without moving
    Ended,       // lifted this frame (still listed, at its last position)
    Canceled     // taken away by the system (focus loss); counts as lifted
};

struct Touch
{
    // Small and stable for the life of the touch: the lowest number free
    // when the finger went down.
    int fingerId = -1;
    // Pixels, origin at the bottom-left corner, y up.
    Vector2 position{};
    // Movement since the last frame.
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
