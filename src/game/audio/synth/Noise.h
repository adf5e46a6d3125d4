#pragma once
// White, pink and brown noise from a seeded generator.
#include <cstdint>

#include "game/audio/synth/SynthRandom.h"

namespace game
{

enum class NoiseColour
{
    White,
    Pink,
    Brown
};

class Noise
{
public:
    explicit Noise(NoiseColour colour, std::uint32_t seed = 1) : colour_(colour), random_(seed) {}

    // One sample, roughly within [-1, 1].
    float Next();

private:
    NoiseColour colour_;
    SynthRandom random_;
    float b_[7] = {0, 0, 0, 0, 0, 0, 0};
    float brown_ = 0.0f;
};

}  // namespace game
