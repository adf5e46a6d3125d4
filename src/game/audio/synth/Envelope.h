#pragma once
// A breakpoint envelope: levels at times, joined by curved segments.
// A segment's curve bends it: 1 is a straight line, above 1 starts slow
// (swells), below 1 starts fast (a natural decay).
#include <initializer_list>
#include <vector>

namespace game
{

class Envelope
{
public:
    struct Point
    {
        float time;
        float level;
        float curve = 1.0f;  // shape of the segment that ends here
    };

    Envelope() = default;
    Envelope(std::initializer_list<Point> points) : points_(points) {}

    // A fast attack and a decaying tail: the shape of most short effects.
    static Envelope Percussive(float attack, float decay, float curve = 0.35f);
    // Attack, hold at 1, release.
    static Envelope AttackHoldRelease(float attack, float hold, float release);

    float Value(float t) const;
    float duration() const { return points_.empty() ? 0.0f : points_.back().time; }

private:
    std::vector<Point> points_;
};

}  // namespace game
