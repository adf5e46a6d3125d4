#pragma once
// Plays the game as a finger would. For the current and the next pole it
// searches the fired force that lands the cat's feet nearest the next pole's
// centre, predicting the flight with the same step rule as the physics
// (BallisticsExtension), turns that force back into a drag through the
// slingshot's own geometry (the pivot below-left of the touch start, the
// 0.8 weight of horizontal offsets, the pull cap and the allowed angles), and
// performs the drag over several frames, holding still long enough that the
// slingshot's fire lag and cached angle both see the final aim.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "game/gameplay/BallisticsExtension.h"

namespace game
{

class Ground;
class Harness;
class Slingshot;

struct AutoplayDrag
{
    engine::Vector2 start{};  // touch down, screen pixels, origin bottom-left
    engine::Vector2 end{};    // where the finger is held and lifted
    engine::Vector2 force{};  // the force the slingshot will fire
    float targetX = 0.0f;     // where the feet were meant to come down
    float predictedX = 0.0f;  // where the prediction says they come down
};

class AutoplayBot
{
public:
    enum class Outcome
    {
        Landed,      // scored on the next pole
        Perfect,     // scored, within the perfect tolerance
        Fell,        // the cat fell (the run went to the continue offer or ended)
        NotPossible  // no cat at rest, no next pole, or the run is not live
    };

    // What the bot does with its finger and the clock: the harness's first
    // touch and frame steps in the game, a fake controller in small tests.
    struct Finger
    {
        std::function<void(engine::Vector2)> down;
        std::function<void(engine::Vector2)> move;
        std::function<void()> up;
        std::function<void(int)> step;
        // Steps until done() holds, at most `seconds`; false on timeout.
        std::function<bool(const std::function<bool()>&, float)> runUntil;
    };
    static Finger FingerOf(Harness& harness);

    static constexpr int MoveFrames = 6;
    // Longer than the fire lag (5 aiming frames) and the angle cache (6).
    static constexpr int HoldFrames = 10;

    explicit AutoplayBot(float skill = 1.0f, std::uint64_t seed = 1);

    float Skill() const { return skill; }
    void SetSkill(float value);

    // The cat stands at rest on a live run's pole and may aim.
    static bool ReadyToJump();
    bool PlanJump(AutoplayDrag& out);
    // A jump that comes down in the gap between the two poles.
    bool PlanMiss(AutoplayDrag& out);
    // The drag up to its release: down, the straight pull, the hold with the
    // arc drawn; the finger stays down.
    static void HoldAim(const Finger& finger, const AutoplayDrag& drag);
    // HoldAim, then the release.
    static void Perform(const Finger& finger, const AutoplayDrag& drag);
    // Plans, performs and runs until the landing is scored or the cat falls.
    Outcome Jump(const Finger& finger);
    Outcome Miss(const Finger& finger);
    Outcome Jump(Harness& harness) { return Jump(FingerOf(harness)); }
    Outcome Miss(Harness& harness) { return Miss(FingerOf(harness)); }

    // The slingshot's aim rules: pull per screen pixel and the pivot's
    // offset from the touch start in pull units (its initialArcLength).
    struct AimRules
    {
        float distanceMultiplier = 0.0f;
        engine::Vector2 initialArcLength{-1.5f, -1.5f};
    };
    static AimRules RulesOf(const Slingshot& slingshot);
    // The slingshot's rules, as pure functions of a drag.
    static bool ForceForDrag(engine::Vector2 start, engine::Vector2 end, const AimRules& rules,
                             engine::Vector2& force);
    // A drag (within the screen) that fires `force`; false when none does.
    static bool DragForForce(engine::Vector2 force, const AimRules& rules, engine::Vector2 screen,
                             AutoplayDrag& out);
    // Where the body's origin comes down through height `y` when fired with
    // `force` from rest; false when the flight never does.
    static bool LandingX(const BallisticsExtension::BodyState& body, engine::Vector2 force, float y,
                         float& x);
    // Where the body's origin is when it first reaches `x` going right, fired
    // with `force` from rest; false when it never does.
    static bool HeightAtX(const BallisticsExtension::BodyState& body, engine::Vector2 force,
                          float x, float& y);
    // A point the body's origin must pass at or above: the cat's front foot
    // over the next pole's near corner, with room for the cat's size.
    struct Clearance
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    // The force (pull and direction within the allowed angles) whose flight
    // comes down through (targetX, y) nearest the preferred angle, among
    // those that pass over `clearance` when one is given and any does.
    static bool SolveForce(const BallisticsExtension::BodyState& body, float targetX, float y,
                           engine::Vector2& force, float& landedX,
                           const Clearance* clearance = nullptr);

private:
    // `over`: the pole whose near corner the flight must clear, or none.
    bool Plan(float targetX, float landingY, const Ground* over, AutoplayDrag& out);
    Outcome RunFlight(const Finger& finger, int scoreBefore);
    Outcome Fire(const Finger& finger, bool miss);
    float Noise();

    float skill = 1.0f;
    std::uint64_t state;
};

}  // namespace game
