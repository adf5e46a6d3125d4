#pragma once
// A component whose tint an animation clip can drive (colour and alpha
// tracks). Renderers and UI graphics implement it; the animator finds it on
// the track's target object and writes the sampled colour each frame.
#include "engine/core/Math.h"

namespace engine
{

class IColorAnimatable
{
public:
    virtual ~IColorAnimatable() = default;
    virtual Color animColor() const = 0;
    virtual void SetAnimColor(Color color) = 0;
};

}  // namespace engine
