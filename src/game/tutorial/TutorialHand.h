#pragma once
// The guided run's animated finger. It performs on screen the very drag that
// launches the cat onto the next pole: planned with the bot's solver through
// the slingshot's own aim geometry (the pivot below-left of the press, the
// 0.8 weight of horizontal offsets), it presses, slides to the drag's end,
// holds there and lifts, again and again. While the finger is down the
// slingshot draws the arc of the drag as far as the finger has gone, so the
// arc shown is the arc that copying the finger gives. Its caption is shown
// with it: only while the guided run waits for the player's drag, never
// over a panel (the consent question, the pause).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/world/AutoplayBot.h"

namespace engine
{
class Canvas;
class GameObject;
class Image;
}  // namespace engine

namespace game
{

class Slingshot;

class TutorialHand : public engine::Component
{
public:
    // Seconds of the loop: lifted, pressed, dragged, held.
    static constexpr float RestSeconds = 0.8f;
    static constexpr float PressSeconds = 0.3f;
    static constexpr float DragSeconds = 1.0f;
    static constexpr float HoldSeconds = 0.8f;
    static constexpr float LoopSeconds = RestSeconds + PressSeconds + DragSeconds + HoldSeconds;
    // The fingertip in the picture, as a fraction of its rectangle (the pivot).
    static constexpr engine::Vector2 Fingertip{0.39f, 0.94f};

    engine::Handle<Slingshot> slingshot;
    engine::Handle<const engine::Canvas> canvas;
    // The line that says what the finger does, shown and hidden with it.
    engine::Handle<engine::GameObject> caption;

    // Where the finger is, in screen pixels (origin bottom-left), and
    // whether it is pressed and drawn this frame.
    struct Pose
    {
        bool visible = false;
        bool pressed = false;
        engine::Vector2 screen{};
    };

    void OnEnable() override;
    void Update() override;

    // The force the slingshot fires for the drag as far as the finger has
    // gone; false while the finger is lifted or the hand is not shown.
    bool DemoForce(engine::Vector2& force) const;
    const Pose& pose() const { return pose_; }
    const AutoplayDrag& plan() const { return plan_; }

    // The finger's point along `drag` at loop time t, and whether it is down.
    static engine::Vector2 PointAt(const AutoplayDrag& drag, float t, bool& pressed);

private:
    static bool GameInView();
    bool EnsurePlan();
    void Draw();

    AutoplayDrag plan_{};
    bool planned_ = false;
    engine::Vector2 plannedAt_{};
    int plannedWidth_ = 0;
    int plannedHeight_ = 0;
    float loopTime_ = 0.0f;
    Pose pose_{};
};

}  // namespace game
