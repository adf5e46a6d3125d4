/*
 * Turns a segment's progress into a blend weight, one formula per ease, each ending at 1 when t is
 * 1.
 */
#include "engine/anim/Easing.h"

#include "engine/core/Math.h"

namespace engine
{

float Easing::Apply(Ease ease, float t)
{
    t = Mathf::Clamp01(t);
    switch (ease)
    {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::EaseInOut:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::Step:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Ease::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
        case Ease::Back:
        {
            // The common "out-back" shape: about 10% overshoot near t = 0.6.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            // At t = 0, u is -1 and the sum is 1 - c3 + c1 = 0; at t = 1 both terms vanish.
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
