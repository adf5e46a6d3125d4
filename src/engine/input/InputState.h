#pragma once
// What the input devices say for the current frame: touches, mouse buttons
// and position, keys. Sources queue raw events (SDL, scripts); the start of
// each frame applies them all, so every reader in the frame sees the same
// state. `Input` is the static face of this one instance.
//
// One real action never counts twice:
//  - a real finger is a touch and, while it is the first finger, also mouse
//    button 0 at its position (simulateMouseWithTouches), so mouse-reading
//    code works on a phone;
//  - a real mouse button 0 is the mouse and also a touch (mouseSimulatesTouch),
//    so touch-reading code works on a desktop;
//  - the copies SDL makes itself (mouse events from touches, touches from the
//    mouse) are dropped by the SDL source, since these two rules already
//    cover them. A mouse-made touch does not feed the mouse again.
//
// A change that would undo another change of the same frame (a finger lifted
// in the frame it went down, a button released in the frame it was pressed)
// waits for the next frame, together with every event queued after it: each
// press is seen for at least one frame and the order of events holds.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine
{

// Sees every event as a source queues it (a recording of the run).
class InputObserver
{
public:
    virtual ~InputObserver() = default;
    virtual void OnInputQueued(const InputEvent& event) = 0;
};

class InputState : public EngineSystem
{
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    // The source id of the touch the mouse makes.
    static constexpr std::int64_t kMouseFinger = INT64_MIN;

    // The one instance; registers itself with the engine on first use
    // (engine systems survive Engine::Reset).
    static InputState& Instance();

    void Queue(const InputEvent& event);
    // Null stops telling; the observer must outlive its use.
    void SetObserver(InputObserver* observer) { observer_ = observer; }
    // Applies the queued events; the engine calls it first in every frame.
    void BeginFrame();
    // Forgets every touch, button, key and queued event; settings to defaults.
    void Reset();

    void PreFrame() override { BeginFrame(); }
    int order() const override { return -1000; }

    int touchCount() const { return touchCount_; }
    Touch GetTouch(int index) const;

    bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // True in the frame the system took every touch and button away (focus
    // loss): their releases this frame are cancellations, not lifts.
    bool canceledThisFrame() const { return canceled_; }
    Vector2 mousePosition() const { return mousePosition_; }
    // A real mouse has sent an event since the start (not a finger acting as it).
    bool mousePresent() const { return mousePresent_; }

    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }
    bool simulateMouseWithTouches() const { return simulateMouseWithTouches_; }
    void SetSimulateMouseWithTouches(bool value) { simulateMouseWithTouches_ = value; }
    bool mouseSimulatesTouch() const { return mouseSimulatesTouch_; }
    void SetMouseSimulatesTouch(bool value) { mouseSimulatesTouch_ = value; }

private:
    struct Slot
    {
        Touch touch;
        std::int64_t source = 0;
        bool fromMouse = false;
    };

    InputState();
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    void StartFrame();
    bool MustWait(const InputEvent& e) const;
    void Apply(const InputEvent& e);
    void ApplyMouse(const InputEvent& e);
    void FingerDown(std::int64_t source, Vector2 position, bool fromMouse);
    void FingerMove(std::int64_t source, Vector2 position);
    void FingerUp(std::int64_t source);
    void CancelAll();
    void FinishFrame();

    Slot* Find(std::int64_t source);
    const Slot* Find(std::int64_t source) const;
    int FreeFingerId() const;
    bool AnyFingerHeld() const;
    bool IsIgnored(std::int64_t source) const;
    void Unignore(std::int64_t source);

    InputObserver* observer_ = nullptr;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> waiting_;
    std::array<Slot, kMaxTouches> slots_{};
    int touchCount_ = 0;
    std::array<std::int64_t, kMaxTouches> ignored_{};
    int ignoredCount_ = 0;

    std::array<bool, kMouseButtons> realHeld_{};  // the mouse itself
    std::array<bool, kMouseButtons> realPrev_{};
    std::array<bool, kMouseButtons> held_{};  // mouse plus the finger acting as it
    std::array<bool, kMouseButtons> prevHeld_{};
    bool canceled_ = false;
    Vector2 mousePosition_{};
    bool mousePresent_ = false;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyHeld_{};
    std::array<bool, kKeys> keyPrev_{};

    bool multiTouchEnabled_ = true;
    bool simulateMouseWithTouches_ = true;
    bool mouseSimulatesTouch_ = true;
};

}  // namespace engine
