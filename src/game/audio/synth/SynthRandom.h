#pragma once
// A small seeded generator for sound synthesis, separate from the game's
// Random so the sound bank comes out the same on every start.
#include <cstdint>

namespace game
{

class SynthRandom
{
public:
    explicit SynthRandom(std::uint32_t seed = 1) : state_(seed ? seed : 0x9E3779B9u) {}

    std::uint32_t NextUInt()
    {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float Bipolar() { return Value() * 2.0f - 1.0f; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    int Range(int lo, int hiExclusive)
    {
        return hiExclusive <= lo
                   ? lo
                   : lo + static_cast<int>(NextUInt() %
                                           static_cast<std::uint32_t>(hiExclusive - lo));
    }

private:
    std::uint32_t state_;
};

}  // namespace game
