#pragma once
// Seedable random numbers with the game's conventions: an integer in
// [min, max) excludes max (and gives min for an empty range); a float in
// [min, max] includes both ends.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine
{

class Random
{
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends included.
    static float value();
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace engine
