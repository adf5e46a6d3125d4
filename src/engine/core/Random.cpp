/*
 * Every draw comes from NextUInt, which advances one state shared by the whole program. The same
 * seed and the same order of calls give the same results, so an added draw shifts all later ones.
 * Without InitState each run starts from the same fixed state.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine
{
namespace
{
// xoshiro128**: small, fast and identical on every platform.
struct State
{
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

State& S()
{
    static State st;
    return st;
}

std::uint32_t Rotl(std::uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

// Advances x through the reference, so successive calls give different words.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint64_t seed)
{
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x);
    std::uint64_t b = SplitMix(x);
    S().s[0] = static_cast<std::uint32_t>(a);
    S().s[1] = static_cast<std::uint32_t>(a >> 32);
    S().s[2] = static_cast<std::uint32_t>(b);
    // The set bit keeps the state from being all zero, which the generator could never leave.
    S().s[3] = static_cast<std::uint32_t>(b >> 32) | 1u;
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t* s = S().s;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened before subtracting, since the span can exceed int. For Range(1, 7) the span is 6,
    // and a draw of 0x80000000 gives r = 3, so 4.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift: unbiased enough for game draws, no division.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::value()
{
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float t = value();
    // Returns the upper end itself, free of rounding in the sum below.
    if (t >= 1.0f)
        return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 Random::insideUnitCircle()
{
    const float angle = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the area; a plain value would crowd them at the
    // centre.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
