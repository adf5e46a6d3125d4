/*
 * Packs a float colour into four bytes, clamping and rounding each channel.
 */
#pragma once
// A colour in 8-bit channels, as pixels are stored.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine
{

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // The clamp comes first because converting an out-of-range float is undefined. Adding 0.5
    // rounds to nearest: 0.5 gives 128.
    static constexpr std::uint8_t ToByte(float v)
    {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
    static constexpr Color32 From(Color c)
    {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
};

}  // namespace engine
