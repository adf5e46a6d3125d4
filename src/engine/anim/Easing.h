#pragma once
// Shapes of the segment between two animation keys. Each key carries the ease
// of the segment that starts at it.
namespace engine
{

enum class Ease
{
    Linear,
    EaseIn,      // slow start (quadratic)
    EaseOut,     // slow end (quadratic)
    EaseInOut,   // slow start and end (quadratic halves)
    Step,        // hold this key's value until the next key
    SmoothStep,  // 3t^2 - 2t^3
    Back,        // overshoots the next key, then settles on it
};

class Easing
{
public:
    // Maps the segment's progress t in [0, 1] to a blend weight; Back leaves [0, 1].
    static float Apply(Ease ease, float t);
};

}  // namespace engine
