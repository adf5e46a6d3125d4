#pragma once
// The tints a control multiplies into its target graphic in each state.
#include "engine/core/Math.h"

namespace engine
{

struct ColorBlock
{
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
