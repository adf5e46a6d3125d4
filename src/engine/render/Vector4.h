#pragma once
// Four floats: the value of a material's vector property.
#include "engine/core/Math.h"

namespace engine
{

struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_)
    {
    }
    constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace engine
