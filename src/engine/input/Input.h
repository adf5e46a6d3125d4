#pragma once
// The game's view of the input devices for the current frame (filled at the
// start of every frame, see InputState for the rules). Positions are pixels
// with the origin at the bottom-left corner, y up.
//
// The app hands every SDL event to HandleSdlEvent; tests and replays queue
// events through ScriptedInput. Both are applied at the next frame.
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

// SDL's event, declared only: the game includes this header and never sees SDL.
union SDL_Event;

namespace engine
{

struct InputEvent;

class Input
{
public:
    static int touchCount();
    static Touch GetTouch(int index);
    // Off: only the first finger counts; later fingers are ignored until lifted.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);
    // A real finger also acts as mouse button 0 (on by default).
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);
    // Mouse button 0 also acts as a touch (on by default).
    static bool mouseSimulatesTouch();
    static void SetMouseSimulatesTouch(bool value);

    // Buttons: 0 left (primary), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The releases of this frame were a cancellation (focus loss), not a lift.
    static bool canceledThisFrame();
    static Vector3 mousePosition();
    // A real mouse has been used (a finger acting as the mouse does not count).
    static bool mousePresent();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Translates one SDL event (window events, fingers, mouse, keys).
    static void HandleSdlEvent(const SDL_Event& event);
    // The same translation without queueing; false when it is not input.
    static bool TranslateSdlEvent(const SDL_Event& event, InputEvent& out);
    // The drawable size in pixels and pixels per window point (high-density
    // displays), needed to turn SDL's top-down window coordinates into pixels
    // from the bottom-left. Until set, the Screen's size and 1 are used.
    static void SetDisplaySize(int pixelWidth, int pixelHeight, float pixelsPerPoint = 1.0f);

    // Drops every held touch, button, key and queued event and restores the
    // switches; for tests (Engine::Reset does not know about input).
    static void Reset();
};

}  // namespace engine
