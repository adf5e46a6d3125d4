#pragma once
// Critically damped smoothing of a point towards a target: the point eases
// in without overshooting, its velocity kept by the caller between steps. A
// maximum speed caps how far ahead of the point the target may pull.
#include "engine/core/Math.h"

namespace engine
{

// One step of `deltaTime` seconds; `smoothTime` is roughly the time the point
// takes to arrive. Returns the new position and updates `velocity`.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);

}  // namespace engine
