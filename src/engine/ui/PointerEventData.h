#pragma once
// What the EventSystem knows about one pointer (a finger, or the mouse):
// where it is, where it went down, and the objects it is over, pressed and
// drags. The same object lives for the pointer's whole life and is handed to
// every handler; handlers read it, only the EventSystem writes it. The
// objects are held by Handle: one destroyed between frames reads null.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{

class PointerEventData
{
public:
    // A touch's fingerId, or EventSystem::kMousePointerId.
    int pointerId() const { return pointerId_; }
    void SetPointerId(int id) { pointerId_ = id; }
    // Screen pixels, origin bottom-left.
    Vector2 position() const { return position_; }
    void SetPosition(Vector2 p) { position_ = p; }
    Vector2 pressPosition() const { return pressPosition_; }
    void SetPressPosition(Vector2 p) { pressPosition_ = p; }
    // Movement since the last frame.
    Vector2 delta() const { return delta_; }
    void SetDelta(Vector2 d) { delta_ = d; }
    bool IsPointerMoving() const { return delta_.sqrMagnitude() > 0.0f; }

    // The topmost raycast target under the pointer now (not bubbled).
    GameObject* pointerCurrentRaycast() const { return raycast_.Get(); }
    void SetPointerCurrentRaycast(GameObject* o) { raycast_ = o; }
    // The object the pointer is over now, as enter and exit were sent.
    GameObject* pointerEnter() const { return enter_.Get(); }
    void SetPointerEnter(GameObject* o) { enter_ = o; }
    // The object that received the press (its down or click handler).
    GameObject* pointerPress() const { return press_.Get(); }
    void SetPointerPress(GameObject* o) { press_ = o; }
    // The raycast target the press landed on, before bubbling.
    GameObject* rawPointerPress() const { return rawPress_.Get(); }
    void SetRawPointerPress(GameObject* o) { rawPress_ = o; }
    // The object that received the previous press, after its release.
    GameObject* lastPress() const { return lastPress_.Get(); }
    void SetLastPress(GameObject* o) { lastPress_ = o; }
    // The object that receives drag events for this press.
    GameObject* pointerDrag() const { return drag_.Get(); }
    void SetPointerDrag(GameObject* o) { drag_ = o; }

    bool dragging() const { return dragging_; }
    void SetDragging(bool v) { dragging_ = v; }
    // Still a click if released now (cleared when a drag takes over).
    bool eligibleForClick() const { return eligibleForClick_; }
    void SetEligibleForClick(bool v) { eligibleForClick_ = v; }
    bool pressed() const { return pressed_; }
    void SetPressed(bool v) { pressed_ = v; }

private:
    int pointerId_ = 0;
    Vector2 position_{};
    Vector2 pressPosition_{};
    Vector2 delta_{};
    Handle<GameObject> raycast_;
    Handle<GameObject> enter_;
    Handle<GameObject> press_;
    Handle<GameObject> rawPress_;
    Handle<GameObject> lastPress_;
    Handle<GameObject> drag_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool pressed_ = false;
};

}  // namespace engine
