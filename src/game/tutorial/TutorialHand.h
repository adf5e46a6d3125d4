#pragma once
// The guided run's animated finger: it presses beside the cat, drags down
// as a player would pull, holds, lifts and starts again. The slingshot reads
// `tutHand`'s local position as a virtual force ((local + (2.6, 1.2)) x 115)
// and draws the arc that shot would fly; the finger picture on the canvas
// shows the same pull on screen, mirrored.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class GameObject;
class Transform;
class Canvas;
}  // namespace engine

namespace game
{

class TutorialHand : public engine::Component
{
public:
    // Seconds of the loop: lifted, pressed, dragged, held.
    static constexpr float RestSeconds = 0.8f;
    static constexpr float PressSeconds = 0.3f;
    static constexpr float DragSeconds = 1.0f;
    static constexpr float HoldSeconds = 0.7f;
    static constexpr float LoopSeconds = RestSeconds + PressSeconds + DragSeconds + HoldSeconds;
    // The lifted finger's point: its virtual force's x lies in the slingshot's
    // 306 .. 307 gap, so no arc is drawn while the finger is off the screen.
    static constexpr engine::Vector2 RestPoint{306.5f / 115.0f - 2.6f, 0.0f};
    // Pressed: a short pull (force about (115, 161)).
    static constexpr engine::Vector2 PressPoint{-1.6f, 0.2f};
    // The full pull: force about (136, 257), a jump from the first pole onto
    // the second of every guided run (the first two poles do not vary).
    static constexpr engine::Vector2 PullPoint{-1.41f, 1.03f};
    // Where the finger presses, from the cat, in world units.
    static constexpr engine::Vector2 PressOffset{0.5f, -0.45f};

    engine::GameObject* tutHand = nullptr;   // the logical point the slingshot reads
    engine::Handle<engine::GameObject> cat;  // the cat's root
    const engine::Canvas* canvas = nullptr;

    void OnEnable() override;
    void Update() override;

    // The hand's local point and whether the finger is down, at loop time t.
    static engine::Vector2 PointAt(float t, bool& pressed);

private:
    void PlaceFinger(engine::Vector2 local, bool pressed);

    float loopTime_ = 0.0f;
};

}  // namespace game
