/*
 * Turns queued events into one fixed picture per frame. BeginFrame first ages the last frame's
 * state, then applies events in order until one has to wait, and at the end merges the first real
 * finger into mouse button 0. Pressed and released edges come from comparing the held arrays with
 * copies taken before any event was applied. Touches sit packed in the first touchCount_ slots,
 * and a lifted or canceled one keeps its slot until the next frame starts, so readers can see how
 * it ended.
 */
#include "engine/input/InputState.h"

namespace engine
{

InputState& InputState::Instance()
{
    static InputState state;
    return state;
}

InputState::InputState()
{
    // Both buffers get room, because BeginFrame swaps them whenever it runs.
    queue_.reserve(256);
    waiting_.reserve(256);
    Engine::Instance().AddSystem(this);
}

void InputState::Queue(const InputEvent& event)
{
    // Told at queueing and not at applying, so an event held back over several frames is reported
    // once.
    if (observer_)
        observer_->OnInputQueued(event);
    queue_.push_back(event);
}

void InputState::Reset()
{
    queue_.clear();
    waiting_.clear();
    // The slots need no wiping: lookups and loops stop at touchCount_, and FingerDown fills a slot
    // before counting it. The observer stays set through a reset.
    touchCount_ = 0;
    ignoredCount_ = 0;
    canceled_ = false;
    realHeld_.fill(false);
    realPrev_.fill(false);
    held_.fill(false);
    prevHeld_.fill(false);
    keyHeld_.fill(false);
    keyPrev_.fill(false);
    mousePosition_ = {};
    mousePresent_ = false;
    multiTouchEnabled_ = true;
    simulateMouseWithTouches_ = true;
    mouseSimulatesTouch_ = true;
}

// ---- frame ---------------------------------------------------------------

void InputState::BeginFrame()
{
    StartFrame();
    bool waiting = false;
    for (const InputEvent& e : queue_)
    {
        // Once one event waits, all after it wait too. Down, up and down of one finger queued
        // together take three frames: Began in the first, Ended in the second, and a new Began in
        // the third.
        waiting = waiting || MustWait(e);
        if (waiting)
            waiting_.push_back(e);
        else
            Apply(e);
    }
    // The held-back events become the front of the queue, ahead of whatever is queued next; the
    // handled ones are then cleared.
    queue_.swap(waiting_);
    waiting_.clear();
    FinishFrame();
}

// Touches lifted last frame leave; the rest start the frame still.
void InputState::StartFrame()
{
    // Packs the surviving touches to the front in their old order, which FinishFrame relies on to
    // find the first finger.
    int kept = 0;
    for (int i = 0; i < touchCount_; ++i)
    {
        const TouchPhase p = slots_[i].touch.phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled)
            continue;
        slots_[kept] = slots_[i];
        slots_[kept].touch.phase = TouchPhase::Stationary;
        slots_[kept].touch.deltaPosition = {};
        ++kept;
    }
    touchCount_ = kept;
    canceled_ = false;
    // Copied before this frame's events are applied; any later and the edges would be lost.
    realPrev_ = realHeld_;
    prevHeld_ = held_;
    keyPrev_ = keyHeld_;
}

bool InputState::MustWait(const InputEvent& e) const
{
    // A negative button becomes a huge index here, so Valid must stay the first test in the cases
    // below.
    const std::size_t b = static_cast<std::size_t>(e.button);
    switch (e.kind)
    {
        case InputEvent::Kind::FingerDown:
        {
            const Slot* s = Find(e.finger);
            return s && s->touch.phase == TouchPhase::Ended;
        }
        case InputEvent::Kind::FingerUp:
        {
            const Slot* s = Find(e.finger);
            return s && s->touch.phase == TouchPhase::Began;
        }
        case InputEvent::Kind::MouseDown:
            return Valid(e.button) && !realHeld_[b] && realPrev_[b];
        case InputEvent::Kind::MouseUp:
            return Valid(e.button) && realHeld_[b] && !realPrev_[b];
        case InputEvent::Kind::KeyDown:
            return !keyHeld_[Index(e.key)] && keyPrev_[Index(e.key)];
        case InputEvent::Kind::KeyUp:
            return keyHeld_[Index(e.key)] && !keyPrev_[Index(e.key)];
        // Moves and CancelAll never start a wait; they only wait behind an event that does.
        default:
            return false;
    }
}

void InputState::Apply(const InputEvent& e)
{
    switch (e.kind)
    {
        case InputEvent::Kind::FingerDown:
            FingerDown(e.finger, e.position, false);
            break;
        case InputEvent::Kind::FingerMove:
            FingerMove(e.finger, e.position);
            break;
        case InputEvent::Kind::FingerUp:
            FingerUp(e.finger);
            break;
        case InputEvent::Kind::KeyDown:
            // None can be queued but is never held.
            keyHeld_[Index(e.key)] = e.key != KeyCode::None;
            break;
        case InputEvent::Kind::KeyUp:
            keyHeld_[Index(e.key)] = false;
            break;
        case InputEvent::Kind::CancelAll:
            CancelAll();
            break;
        default:
            ApplyMouse(e);
            break;
    }
}

void InputState::ApplyMouse(const InputEvent& e)
{
    mousePosition_ = e.position;
    mousePresent_ = true;
    const bool primary = e.button == 0;
    if (e.kind == InputEvent::Kind::MouseMove)
    {
        FingerMove(kMouseFinger, e.position);
        return;
    }
    // An unknown button has still updated the position above, but has no entry in realHeld_.
    if (!Valid(e.button))
        return;
    const bool down = e.kind == InputEvent::Kind::MouseDown;
    // Kept apart from held_, so a finger acting as the mouse cannot change what MustWait knows of
    // the real button.
    realHeld_[static_cast<std::size_t>(e.button)] = down;
    if (primary && down && mouseSimulatesTouch_)
        FingerDown(kMouseFinger, e.position, true);
    else if (primary && !down)
        FingerUp(kMouseFinger);
}

// The first real finger drives mouse button 0; the frame's edges follow.
void InputState::FinishFrame()
{
    bool fingerHeld = false;
    if (simulateMouseWithTouches_)
    {
        for (int i = 0; i < touchCount_; ++i)
        {
            if (slots_[i].fromMouse)
                continue;
            const TouchPhase p = slots_[i].touch.phase;
            fingerHeld = p != TouchPhase::Ended && p != TouchPhase::Canceled;
            // Also taken from a finger lifted in this frame, so the button's release is read at
            // the place of the lift.
            mousePosition_ = slots_[i].touch.position;
            break;
        }
    }
    held_ = realHeld_;
    held_[0] = held_[0] || fingerHeld;
}

// ---- touches -------------------------------------------------------------

void InputState::FingerDown(std::int64_t source, Vector2 position, bool fromMouse)
{
    // A source that already has a slot gets no second touch; its down is treated as a move.
    if (Find(source))
    {
        FingerMove(source, position);
        return;
    }
    // Without a slot, this finger's later moves and lift find nothing to change. Touches lifted in
    // this frame still fill slots, but do not count as held.
    if (touchCount_ >= kMaxTouches || (!multiTouchEnabled_ && AnyFingerHeld()))
    {
        if (ignoredCount_ < kMaxTouches && !IsIgnored(source))
            ignored_[static_cast<std::size_t>(ignoredCount_++)] = source;
        return;
    }
    Slot& s = slots_[static_cast<std::size_t>(touchCount_)];
    // Chosen before touchCount_ grows, so the old id left in this slot is not taken as in use.
    s.touch.fingerId = FreeFingerId();
    s.touch.position = position;
    s.touch.deltaPosition = {};
    s.touch.phase = TouchPhase::Began;
    s.source = source;
    s.fromMouse = fromMouse;
    ++touchCount_;
}

void InputState::FingerMove(std::int64_t source, Vector2 position)
{
    Slot* s = Find(source);
    if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled)
        return;
    if (position == s->touch.position)
        return;
    // Adds up over the frame: moves from x 100 to 104 and then 110 give a delta of 10.
    s->touch.deltaPosition += position - s->touch.position;
    s->touch.position = position;
    // A new touch stays Began even when it moves; readers would otherwise miss its start, and
    // MustWait would let its lift through in the same frame.
    if (s->touch.phase != TouchPhase::Began)
        s->touch.phase = TouchPhase::Moved;
}

void InputState::FingerUp(std::int64_t source)
{
    Unignore(source);
    Slot* s = Find(source);
    // A canceled touch stays canceled, so a late lift does not look like a real one.
    if (s && s->touch.phase != TouchPhase::Canceled)
        s->touch.phase = TouchPhase::Ended;
}

void InputState::CancelAll()
{
    // Touches already lifted in this frame keep Ended, since their lift was real.
    for (int i = 0; i < touchCount_; ++i)
        if (slots_[i].touch.phase != TouchPhase::Ended)
            slots_[i].touch.phase = TouchPhase::Canceled;
    ignoredCount_ = 0;
    canceled_ = true;
    // The previous-frame copies are left alone, so the Up getters report these releases in this
    // frame.
    realHeld_.fill(false);
    keyHeld_.fill(false);
}

// ---- reads ---------------------------------------------------------------

Touch InputState::GetTouch(int index) const
{
    // Past the end gives a default Touch, not a stale slot.
    if (index < 0 || index >= touchCount_)
        return Touch{};
    return slots_[static_cast<std::size_t>(index)].touch;
}

bool InputState::GetMouseButtonDown(int button) const
{
    // Reads the merged arrays, so a finger acting as button 0 gives edges too.
    return Valid(button) && held_[button] && !prevHeld_[button];
}

bool InputState::GetMouseButtonUp(int button) const
{
    return Valid(button) && !held_[button] && prevHeld_[button];
}

bool InputState::GetKeyDown(KeyCode key) const
{
    return keyHeld_[Index(key)] && !keyPrev_[Index(key)];
}

bool InputState::GetKeyUp(KeyCode key) const
{
    return !keyHeld_[Index(key)] && keyPrev_[Index(key)];
}

// ---- helpers -------------------------------------------------------------

InputState::Slot* InputState::Find(std::int64_t source)
{
    for (int i = 0; i < touchCount_; ++i)
        if (slots_[i].source == source)
            return &slots_[i];
    return nullptr;
}

const InputState::Slot* InputState::Find(std::int64_t source) const
{
    return const_cast<InputState*>(this)->Find(source);
}

int InputState::FreeFingerId() const
{
    // Takes the lowest free id: with 0 and 2 in use, 1. The loop ends because FingerDown calls
    // this with fewer than kMaxTouches slots filled, so the result stays below 10.
    for (int id = 0;; ++id)
    {
        bool used = false;
        for (int i = 0; i < touchCount_ && !used; ++i) used = slots_[i].touch.fingerId == id;
        if (!used)
            return id;
    }
}

bool InputState::AnyFingerHeld() const
{
    for (int i = 0; i < touchCount_; ++i)
    {
        const TouchPhase p = slots_[i].touch.phase;
        if (p != TouchPhase::Ended && p != TouchPhase::Canceled)
            return true;
    }
    return false;
}

bool InputState::IsIgnored(std::int64_t source) const
{
    for (int i = 0; i < ignoredCount_; ++i)
        if (ignored_[static_cast<std::size_t>(i)] == source)
            return true;
    return false;
}

void InputState::Unignore(std::int64_t source)
{
    for (int i = 0; i < ignoredCount_; ++i)
    {
        if (ignored_[static_cast<std::size_t>(i)] != source)
            continue;
        // The last entry fills the gap, as the order of this list has no meaning.
        ignored_[static_cast<std::size_t>(i)] = ignored_[static_cast<std::size_t>(--ignoredCount_)];
        return;
    }
}

}  // namespace engine
