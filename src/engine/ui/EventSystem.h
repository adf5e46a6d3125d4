#pragma once
// Turns pointers into UI events: down, up, click, begin drag, drag, end drag,
// enter and exit, sent to the topmost raycast target under the pointer and
// bubbled up its parents to the first handler (see ExecuteEvents). Keeps the
// selected object (set when an interactable control is pressed, cleared by a
// press on anything that is not a control).
//
// One per scene, as a component. Its work runs at the start of every frame,
// right after Input is filled and before any Update, so game code reading
// currentSelectedGameObject or the pointer data in Update or LateUpdate sees
// this frame's press (a press that lands on a button is already known when
// the slingshot decides whether to aim).
//
// The topmost target: canvases by sorting order, their graphics back to
// front, the last one whose raycastTarget is on and that contains the point.
// A RaycastBlocker is hit wherever the pointer is: it swallows everything
// drawn below it. Inactive and disabled graphics are never hit.
//
// Pointers: the fingers (pointer id = fingerId) or, once a real mouse has
// been seen, the mouse alone (kMousePointerId); never both, so a mouse that
// also acts as a touch (and the reverse) is one pointer.
//
// A drag begins once the pointer is pixelDragThreshold from where it went
// down; if the drag goes to another object than the press (a scroll view
// behind a tile), the press ends there: up is sent, no click follows.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine
{

class GameObject;
class Graphic;

class EventSystem : public Component
{
public:
    static constexpr int kMousePointerId = -1;
    static constexpr int kMaxFingers = 10;

    // The enabled EventSystem (the latest enabled one when there are several).
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Whether this pointer is over a raycast target now.
    bool IsPointerOverGameObject(int pointerId) const;
    // Whether any pointer (the mouse when present, else any finger) is.
    bool IsPointerOverGameObject() const;
    // The data of a pointer seen before; null otherwise (nothing is created).
    PointerEventData* GetPointerEventData(int pointerId);
    const PointerEventData* GetPointerEventData(int pointerId) const;

    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels; }

    // The topmost raycast target at a screen point, as a pointer there would
    // hit it now (tools and test harnesses use it to aim at named objects).
    GameObject* RaycastTop(Vector2 screenPoint);

    // One frame of pointer handling; the UI input system calls it.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static int SlotOf(int pointerId);
    PointerEventData& Data(int pointerId);
    void CollectTargets();
    GameObject* Raycast(Vector2 screenPoint) const;
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressed, bool released,
                        bool leavesOnRelease);
    void Press(PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* hit);

    std::array<PointerEventData, kMaxFingers + 1> pointers_{};
    std::array<bool, kMaxFingers + 1> seen_{};
    std::vector<Graphic*> targets_;
    Handle<GameObject> selected_;
    int dragThreshold_ = 10;

    static inline std::vector<EventSystem*> enabled_;
};

}  // namespace engine
