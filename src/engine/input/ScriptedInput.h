#pragma once
// Input written by a test or a replay script instead of a device. Each call
// queues an event that the next frame applies, exactly as a device event
// would be (so scripted touches also act as the mouse, and so on).
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine
{

class ScriptedInput
{
public:
    // `finger` tells fingers apart in multi-touch scripts.
    static void TouchDown(Vector2 position, int finger = 0);
    static void TouchMove(Vector2 position, int finger = 0);
    static void TouchUp(int finger = 0);
    // Focus loss: every touch canceled, every button and key released.
    static void CancelAll();

    static void MouseMove(Vector2 position);
    static void MouseDown(Vector2 position, int button = 0);
    // Releases at the mouse's last scripted position.
    static void MouseUp(int button = 0);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // Down and up: GetKeyDown in the next frame, GetKeyUp in the one after.
    static void KeyPress(KeyCode key);
    // Forgets the remembered mouse and finger positions.
    static void Reset();
};

}  // namespace engine
