#pragma once
// A float over time, given by keys; before the first key it holds the first
// value, after the last key the last value.
#include <initializer_list>
#include <vector>

#include "engine/anim/Easing.h"

namespace engine
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    Ease ease = Ease::Linear;  // shape of the segment from this key to the next
};

class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Constant(float value) { return AnimationCurve({{0.0f, value}}); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1, Ease ease = Ease::Linear)
    {
        return AnimationCurve({{t0, v0, ease}, {t1, v1}});
    }

    // Keeps the keys ordered by time.
    void AddKey(Keyframe key);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
