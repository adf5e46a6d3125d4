/*
 * Forwards static calls to two objects built on first use: InputState, which holds what the
 * frame's readers see, and SdlInputSource, which turns SDL events into InputEvents. HandleSdlEvent
 * joins the two by translating an event and queueing the result. The getters show its effect only
 * after a following frame has applied it.
 */
#include "engine/input/Input.h"

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"

namespace engine
{

namespace
{
InputState& State()
{
    return InputState::Instance();
}

// One shared source, so SetDisplaySize acts on the same object that both translating methods use.
SdlInputSource& Sdl()
{
    static SdlInputSource source;
    return source;
}
}  // namespace

int Input::touchCount()
{
    return State().touchCount();
}
Touch Input::GetTouch(int index)
{
    return State().GetTouch(index);
}
bool Input::multiTouchEnabled()
{
    return State().multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool value)
{
    State().SetMultiTouchEnabled(value);
}
bool Input::simulateMouseWithTouches()
{
    return State().simulateMouseWithTouches();
}
void Input::SetSimulateMouseWithTouches(bool value)
{
    State().SetSimulateMouseWithTouches(value);
}
bool Input::mouseSimulatesTouch()
{
    return State().mouseSimulatesTouch();
}
void Input::SetMouseSimulatesTouch(bool value)
{
    State().SetMouseSimulatesTouch(value);
}

bool Input::GetMouseButton(int button)
{
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button)
{
    return State().GetMouseButtonDown(button);
}
bool Input::canceledThisFrame()
{
    return State().canceledThisFrame();
}

bool Input::GetMouseButtonUp(int button)
{
    return State().GetMouseButtonUp(button);
}
Vector3 Input::mousePosition()
{
    return Vector3(State().mousePosition());
}
bool Input::mousePresent()
{
    return State().mousePresent();
}

bool Input::GetKey(KeyCode key)
{
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key)
{
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key)
{
    return State().GetKeyUp(key);
}

void Input::HandleSdlEvent(const SDL_Event& event)
{
    InputEvent e;
    // An event that does not translate is dropped here, and `e` with its defaults never reaches
    // the queue.
    if (Sdl().Translate(event, e))
        State().Queue(e);
}

bool Input::TranslateSdlEvent(const SDL_Event& event, InputEvent& out)
{
    return Sdl().Translate(event, out);
}

void Input::SetDisplaySize(int pixelWidth, int pixelHeight, float pixelsPerPoint)
{
    Sdl().SetDisplaySize(pixelWidth, pixelHeight, pixelsPerPoint);
}

void Input::Reset()
{
    State().Reset();
    // The script remembers positions of its own; left over, they would give a later scripted
    // MouseUp the position of an earlier run.
    ScriptedInput::Reset();
}

}  // namespace engine
