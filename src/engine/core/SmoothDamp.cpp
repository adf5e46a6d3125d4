#include "engine/core/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine
{

// A critically damped spring solved per step with a rational approximation
// of exp(-omega * dt), stable for any step length.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                   float maxSpeed, float deltaTime)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 offset = current - target;
    const float maxOffset = maxSpeed * smoothTime;
    const float distance = offset.magnitude();
    if (distance > maxOffset && distance > 0.0f)
        offset = offset * (maxOffset / distance);
    const Vector2 pulledTarget = current - offset;

    const Vector2 pull = (velocity + offset * omega) * deltaTime;
    velocity = (velocity - pull * omega) * decay;
    Vector2 next = pulledTarget + (offset + pull) * decay;

    // Never past the real target: arriving there ends the motion.
    if (Vector2::Dot(target - current, next - target) > 0.0f)
    {
        next = target;
        velocity = Vector2::zero();
    }
    return next;
}

}  // namespace engine
