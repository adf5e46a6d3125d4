/*
 * Keeps float keys sorted by time and interpolates between the two around a requested time. AddKey
 * places a key after those with an equal time, and Evaluate's binary search relies on that order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine
{

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe key)
{
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The checks above leave a time strictly inside the key range, so `next` has a key before it
    // and is not the end. Linear keys (0 s, 0) and (2 s, 10) at 0.5 s give u = 0.25 and the value
    // 2.5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Unclamped so that Back can overshoot.
    return a.value + (b.value - a.value) * Easing::Apply(a.ease, u);
}

}  // namespace engine
