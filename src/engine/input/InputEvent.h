#pragma once
// One raw input happening, as an input source (SDL, a script) hands it over.
// Events queue up and are applied together at the start of the next frame.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine
{

struct InputEvent
{
    enum class Kind
    {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp,
        CancelAll  // focus lost: every touch canceled, every button released
    };

    Kind kind = Kind::MouseMove;
    // The source's own finger identity (SDL's 64-bit finger id, a script's index).
    std::int64_t finger = 0;
    // Pixels, origin bottom-left.
    Vector2 position{};
    int button = 0;
    KeyCode key = KeyCode::None;
};

}  // namespace engine
