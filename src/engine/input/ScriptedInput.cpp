/*
 * Builds input events from script calls and queues them in InputState, where they follow the same
 * waiting rules as device events. The last mouse and finger positions are remembered here, because
 * the release calls take no position of their own.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputState.h"

namespace engine
{

namespace
{
// Scripts name fingers 0, 1, ...; kept apart from any device's ids.
constexpr std::int64_t kScriptFingerBase = 0x5C0000000000;

Vector2 g_mouse{};
Vector2 g_fingers[InputState::kMaxTouches]{};

void Send(InputEvent::Kind kind, Vector2 position, std::int64_t finger = 0, int button = 0,
          KeyCode key = KeyCode::None)
{
    InputEvent e;
    e.kind = kind;
    e.position = position;
    e.finger = finger;
    e.button = button;
    e.key = key;
    InputState::Instance().Queue(e);
}

// A number outside the array uses the first entry, so the returned reference is always valid.
Vector2& Finger(int finger)
{
    return g_fingers[finger >= 0 && finger < InputState::kMaxTouches ? finger : 0];
}
}  // namespace

void ScriptedInput::TouchDown(Vector2 position, int finger)
{
    Finger(finger) = position;
    Send(InputEvent::Kind::FingerDown, position, kScriptFingerBase + finger);
}

void ScriptedInput::TouchMove(Vector2 position, int finger)
{
    Finger(finger) = position;
    Send(InputEvent::Kind::FingerMove, position, kScriptFingerBase + finger);
}

void ScriptedInput::TouchUp(int finger)
{
    Send(InputEvent::Kind::FingerUp, Finger(finger), kScriptFingerBase + finger);
}

void ScriptedInput::CancelAll()
{
    Send(InputEvent::Kind::CancelAll, {});
}

void ScriptedInput::MouseMove(Vector2 position)
{
    g_mouse = position;
    Send(InputEvent::Kind::MouseMove, position);
}

void ScriptedInput::MouseDown(Vector2 position, int button)
{
    g_mouse = position;
    Send(InputEvent::Kind::MouseDown, position, 0, button);
}

void ScriptedInput::MouseUp(int button)
{
    // The remembered position matters: InputState moves the pointer on every mouse event, so a
    // release sent without one would make it jump to the origin.
    Send(InputEvent::Kind::MouseUp, g_mouse, 0, button);
}

void ScriptedInput::KeyDown(KeyCode key)
{
    Send(InputEvent::Kind::KeyDown, {}, 0, 0, key);
}

void ScriptedInput::KeyUp(KeyCode key)
{
    Send(InputEvent::Kind::KeyUp, {}, 0, 0, key);
}

// Both events are queued at once; InputState holds the up back for a frame when the down is a
// fresh press.
void ScriptedInput::KeyPress(KeyCode key)
{
    KeyDown(key);
    KeyUp(key);
}

// Events already queued stay queued; Input::Reset clears those through InputState.
void ScriptedInput::Reset()
{
    g_mouse = {};
    for (Vector2& f : g_fingers) f = {};
}

}  // namespace engine
