/*
 * Process refreshes the list of graphics, then sends the mouse or else each finger through
 * ProcessPointer, which raycasts and runs Press or EnterExit, then Drag, then Release. What a
 * pointer is over, has pressed or is dragging stays in its slot of pointers_ between frames, so
 * clicks and drags are judged from state stored earlier. Raycast reads targets_ and relies on
 * CollectTargets having filled it first. The list enabled_ is shared by all instances.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RaycastBlocker.h"
#include "engine/ui/UIInputSystem.h"

namespace engine
{

using Bubble = ExecuteEvents::Bubble;

EventSystem* EventSystem::current()
{
    return enabled_.empty() ? nullptr : enabled_.back();
}

void EventSystem::OnEnable()
{
    UIInputSystem::Install();
    targets_.reserve(256);
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end())
        enabled_.push_back(this);
}

void EventSystem::OnDisable()
{
    std::erase(enabled_, this);
}

void EventSystem::OnDestroy()
{
    // Does nothing when OnDisable has already taken this one out; either way current() can't
    // return a destroyed system.
    std::erase(enabled_, this);
}

// ---- selection and queries -------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    selected_ = object;
}

// The mouse has slot 0 and the fingers follow: finger 0 gives 1, finger 9 gives 10, finger 10
// gives -1. Check for -1 before using the result as an index.
int EventSystem::SlotOf(int pointerId)
{
    if (pointerId == kMousePointerId)
        return 0;
    return pointerId >= 0 && pointerId < kMaxFingers ? pointerId + 1 : -1;
}

PointerEventData* EventSystem::GetPointerEventData(int pointerId)
{
    const int slot = SlotOf(pointerId);
    return slot >= 0 && seen_[static_cast<std::size_t>(slot)]
               ? &pointers_[static_cast<std::size_t>(slot)]
               : nullptr;
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const
{
    return const_cast<EventSystem*>(this)->GetPointerEventData(pointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* d = GetPointerEventData(pointerId);
    return d && d->pointerEnter();
}

bool EventSystem::IsPointerOverGameObject() const
{
    if (Input::mousePresent())
        return IsPointerOverGameObject(kMousePointerId);
    for (int i = 0; i < Input::touchCount(); ++i)
        if (IsPointerOverGameObject(Input::GetTouch(i).fingerId))
            return true;
    return false;
}

PointerEventData& EventSystem::Data(int pointerId)
{
    // The id must have a slot, since -1 would become a huge index here; ProcessTouches filters its
    // fingers before calling.
    const auto slot = static_cast<std::size_t>(SlotOf(pointerId));
    // Only the first sight of an id resets its data. Later presses reuse the slot, with the last
    // position still in it.
    if (!seen_[slot])
    {
        seen_[slot] = true;
        pointers_[slot] = PointerEventData{};
        pointers_[slot].SetPointerId(pointerId);
    }
    return pointers_[slot];
}

// ---- raycast -----------------------------------------------------------------

void EventSystem::CollectTargets()
{
    // Layouts come first, so the raycasts that follow test rectangles already in place for this
    // frame.
    Canvas::UpdateAllLayouts();
    Canvas::CollectAllGraphics(targets_);
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) const
{
    // The list runs back to front, so the search starts at its end. The index is tested before it
    // is decremented, which keeps the unsigned count from wrapping on an empty list.
    for (std::size_t i = targets_.size(); i-- > 0;)
    {
        const Graphic* g = targets_[i];
        // A handler earlier this frame may have switched it off.
        if (!g->raycastTarget() || !g->isActiveAndEnabled())
            continue;
        if (RaycastBlocker::IsBlocker(g) || g->ContainsScreenPoint(screenPoint))
            return &g->gameObject();
    }
    return nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint)
{
    CollectTargets();
    return Raycast(screenPoint);
}

// ---- the frame ---------------------------------------------------------------

void EventSystem::Process()
{
    const bool mouse = Input::mousePresent();
    if (!mouse && Input::touchCount() == 0)
        return;
    // Collected once here and shared by all fingers of the frame.
    CollectTargets();
    if (mouse)
        ProcessMouse();
    else
        ProcessTouches();
}

void EventSystem::ProcessTouches()
{
    for (int i = 0; i < Input::touchCount(); ++i)
    {
        const Touch t = Input::GetTouch(i);
        if (SlotOf(t.fingerId) < 0)
            continue;
        const bool pressed = t.phase == TouchPhase::Began;
        // A canceled touch still counts as released, so the pressed object gets its up and a
        // running drag its end.
        const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        PointerEventData& data = Data(t.fingerId);
        if (t.phase == TouchPhase::Canceled)
            data.SetEligibleForClick(false);  // taken away, not lifted: no click
        ProcessPointer(data, t.position, pressed, released, true);
    }
}

void EventSystem::ProcessMouse()
{
    const Vector3 p = Input::mousePosition();
    PointerEventData& data = Data(kMousePointerId);
    const bool released = Input::GetMouseButtonUp(0);
    if (released && Input::canceledThisFrame())
        data.SetEligibleForClick(false);
    ProcessPointer(data, {p.x, p.y}, Input::GetMouseButtonDown(0), released, false);
}

// Press first (with its enter), else move and drag; the release last, so the
// final movement is dragged before the drag ends. A finger that lifts is
// over nothing any more; the mouse stays where it is.
void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressed,
                                 bool released, bool leavesOnRelease)
{
    // A press has no movement of its own: a finger lifted at (100, 100) and put down at (500, 300)
    // would otherwise report a jump of (400, 200).
    data.SetDelta(pressed ? Vector2{} : position - data.position());
    data.SetPosition(position);
    GameObject* hit = Raycast(position);
    data.SetPointerCurrentRaycast(hit);
    if (pressed)
        Press(data, hit);
    else
        EnterExit(data, hit);
    if (data.pressed() && !pressed)
        Drag(data);
    // A release whose press was never seen sends nothing. A press and release in the same frame
    // run both steps, so a quick tap still clicks.
    if (released && data.pressed())
        Release(data, hit);
    if (released && leavesOnRelease)
        EnterExit(data, nullptr);
}

void EventSystem::Press(PointerEventData& data, GameObject* hit)
{
    // The press state is stored before any handler runs, so the enter and down handlers can
    // already read it.
    data.SetPressed(true);
    data.SetEligibleForClick(true);
    data.SetDragging(false);
    data.SetPressPosition(data.position());
    EnterExit(data, hit);
    // Must come before the down event: a control that selects itself in OnPointerDown would
    // otherwise be cleared again at once.
    DeselectIfSelectionChanged(hit);

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, data, &IPointerDownHandler::OnPointerDown, Bubble::StopAtDisabled);
    // An object that handles only clicks is remembered as the pressed one too, so that Release can
    // match it.
    if (!press)
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit, Bubble::StopAtDisabled);
    data.SetPointerPress(press);
    data.SetRawPointerPress(hit);
    // Drags bubble past disabled controls, so a scroll view can still be dragged by a disabled
    // button inside it.
    data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(hit, Bubble::All));
}

void EventSystem::Release(PointerEventData& data, GameObject* hit)
{
    GameObject* press = data.pointerPress();
    // Up goes to the object that was pressed, even if the pointer has since left it.
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* click =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit, Bubble::StopAtDisabled);
    // The click needs the same object at both ends: pressing a button's label and releasing on its
    // edge finds the button twice. It is skipped when a drag has cleared the press.
    if (press && press == click && data.eligibleForClick())
        ExecuteEvents::Execute<IPointerClickHandler>(click, data,
                                                     &IPointerClickHandler::OnPointerClick);
    if (data.pointerDrag() && data.dragging())
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag(), data,
                                                &IEndDragHandler::OnEndDrag);

    // Cleared only after the handlers, which may still read the press and drag state.
    data.SetPressed(false);
    data.SetEligibleForClick(false);
    data.SetDragging(false);
    data.SetLastPress(press);
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
    data.SetPointerDrag(nullptr);
}

void EventSystem::Drag(PointerEventData& data)
{
    GameObject* drag = data.pointerDrag();
    if (!drag)
        return;
    if (!data.dragging())
    {
        const float threshold = static_cast<float>(dragThreshold_);
        // Squared lengths avoid a root. With a threshold of 10, a move of (6, 7) gives 85 and
        // waits, while (6, 8) gives 100 and starts the drag.
        if ((data.position() - data.pressPosition()).sqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after the event, so OnBeginDrag still sees dragging() as false. Release sends the
        // end of the drag only once this is set.
        data.SetDragging(true);
    }
    // The drag takes the press over: the pressed object is released, unclicked.
    if (data.pointerPress() && data.pointerPress() != drag)
    {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress(), data,
                                                  &IPointerUpHandler::OnPointerUp);
        // With the press gone, Release sends neither a second up nor a click. An object that is
        // both pressed and dragged skips this block and keeps its press.
        data.SetEligibleForClick(false);
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    if (data.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(drag, data, &IDragHandler::OnDrag);
}

namespace
{
// Each object counts as its own ancestor, so a label and its button give the button. Null when
// either is null or they share no root; EnterExit then walks the whole chain.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    for (GameObject* x = a; x; x = ExecuteEvents::Parent(*x))
        for (GameObject* y = b; y; y = ExecuteEvents::Parent(*y))
            if (x == y)
                return x;
    return nullptr;
}
}  // namespace

// Exit from the old object up to the first ancestor both share, then enter
// from there down to the new one: moving between a button and its label
// leaves the button entered.
void EventSystem::EnterExit(PointerEventData& data, GameObject* newEnter)
{
    GameObject* old = data.pointerEnter();
    // A pointer resting on one object sends no repeated enter or exit.
    if (old == newEnter)
        return;
    GameObject* common = CommonRoot(old, newEnter);
    for (GameObject* o = old; o && o != common; o = ExecuteEvents::Parent(*o))
        ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    // Switched between the two walks: exit handlers still read the old object, enter handlers the
    // new one.
    data.SetPointerEnter(newEnter);
    for (GameObject* o = newEnter; o && o != common; o = ExecuteEvents::Parent(*o))
        ExecuteEvents::Execute<IPointerEnterHandler>(o, data,
                                                     &IPointerEnterHandler::OnPointerEnter);
}

// A press on anything but the selected control clears the selection; an
// interactable control pressed selects itself in its OnPointerDown.
void EventSystem::DeselectIfSelectionChanged(GameObject* hit)
{
    // Controls that are not interactable are passed over in favour of one further up. A press on
    // empty space leaves this null, which clears the selection.
    GameObject* control = nullptr;
    for (GameObject* o = hit; o && !control; o = ExecuteEvents::Parent(*o))
        if (const Selectable* s = o->GetComponent<Selectable>(); s && s->IsInteractable())
            control = o;
    if (control != selected_.Get())
        SetSelectedGameObject(nullptr);
}

}  // namespace engine
