/*
 * Finds a level by linear search through the breakpoints, blending between the two that enclose
 * the given time. The factories place points at running sums of the durations, since the search
 * needs times in ascending order.
 */
#include "game/audio/synth/Envelope.h"

#include <cmath>

namespace game
{

Envelope Envelope::Percussive(float attack, float decay, float curve)
{
    return Envelope{{0.0f, 0.0f}, {attack, 1.0f}, {attack + decay, 0.0f, curve}};
}

Envelope Envelope::AttackHoldRelease(float attack, float hold, float release)
{
    return Envelope{
        {0.0f, 0.0f}, {attack, 1.0f}, {attack + hold, 1.0f}, {attack + hold + release, 0.0f}};
}

float Envelope::Value(float t) const
{
    if (points_.empty())
        return 0.0f;
    if (t <= points_.front().time)
        return points_.front().level;
    for (std::size_t i = 1; i < points_.size(); ++i)
    {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        if (t <= b.time)
        {
            const float span = b.time - a.time;
            // Fraction of the segment covered, bent below by the curve: with 0.35, halfway down a
            // decay from 1 to 0 gives 1 - 0.5^2.86, about 0.86, so the level is already near 0.14.
            float x = span > 0.0f ? (t - a.time) / span : 1.0f;
            // Falling segments bend towards a fast start, rising ones towards a slow start.
            if (b.curve != 1.0f)
                x = b.level < a.level ? 1.0f - std::pow(1.0f - x, 1.0f / b.curve)
                                      : std::pow(x, b.curve);
            return a.level + (b.level - a.level) * x;
        }
    }
    return points_.back().level;
}

}  // namespace game
