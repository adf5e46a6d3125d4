/*
 * Plays the cat's jumps with a simulated finger: it searches for a launch force whose flight ends
 * at a chosen point, turns that force into a screen drag and performs the drag. Jump and Miss
 * share Fire, which waits until the cat may jump, plans, drags and then watches the flight. Plan
 * joins the two halves: SolveForce steps the flight as the physics engine does, and DragForForce
 * inverts the slingshot's rule, checking its answer with ForceForDrag. The game's objects are
 * fetched from GameManager at each stage.
 */
#include "game/world/AutoplayBot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/scene/Harness.h"
#include "game/world/Ground.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
using engine::Vector2;

constexpr float Weight = 0.8f;             // the slingshot counts horizontal offsets at 0.8
constexpr float MinLaunchDegrees = 24.0f;  // a little inside the 20 degree limit
constexpr float MaxLaunchDegrees = 84.0f;
constexpr float PreferredDegrees = 62.0f;  // steep enough to stop where it lands
// How far the feet must pass above the next pole's near corner, in cat
// heights: a flatter arc on a tall climb catches the cap's edge with the
// front foot and the cat stops there instead of on the cap.
constexpr float ClearanceInCatHeights = 0.3f;

// The point a drag is measured from. It lies off the finger's start, so a finger that has not
// moved yet already counts as a pull of initialArcLength. Both callers turn away a
// distanceMultiplier of zero or less before this divides by it.
Vector2 Pivot(Vector2 start, const AutoplayBot::AimRules& rules)
{
    const float dm = rules.distanceMultiplier;
    return {start.x + rules.initialArcLength.x / dm, start.y + rules.initialArcLength.y / dm};
}

// The feet's height above the body's origin is negative: the collider's bottom.
float FeetOffset(const Cat& cat)
{
    const engine::BoxCollider2D* box = cat.CatCollider();
    if (!box)
        return 0.0f;
    const float scaleY = box->transform().lossyScale().y;
    // Offset and size are in the collider's own units, so they are scaled to the world: offset
    // 0.1, size 1 and scale 2 put the bottom 0.8 below the collider's position. Rotation is not
    // counted.
    const float bottom =
        box->transform().position().y + (box->offset().y - box->size().y * 0.5f) * scaleY;
    return bottom - cat.transform().position().y;
}

// The cat collider's world size.
Vector2 CatSize(const Cat& cat)
{
    const engine::BoxCollider2D* box = cat.CatCollider();
    if (!box)
        return {};
    const engine::Vector3 scale = box->transform().lossyScale();
    // The absolute value keeps the size positive when the sprite is mirrored by a negative scale.
    return {box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)};
}

bool RunIsLive()
{
    return GameManager::State() == GameState::Running;
}
}  // namespace

// The odd multiplier gives different seeds different states. The added 1 keeps seed 0 from giving
// state 0, which xorshift can never leave.
AutoplayBot::AutoplayBot(float skill_, std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1)
{
    SetSkill(skill_);
}

void AutoplayBot::SetSkill(float value)
{
    skill = engine::Mathf::Clamp01(value);
}

float AutoplayBot::Noise()
{
    // xorshift64*: the bot's own numbers, so its aim never shifts the game's draws.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The top 24 bits fit a float exactly; dividing by 2^24 gives 0 up to but not including 1, and
    // the last step stretches that to -1 up to 1.
    const std::uint64_t r = state * 2685821657736338717ull;
    return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24) * 2.0f - 1.0f;
}

AutoplayBot::AimRules AutoplayBot::RulesOf(const Slingshot& slingshot)
{
    return {slingshot.distanceMultiplier,
            {slingshot.initialArcLength.x, slingshot.initialArcLength.y}};
}

// The force points from the pivot towards the finger, with the horizontal part weighted. A drag
// that is too short or at a forbidden angle returns false but still fills in force; the two early
// exits leave it untouched.
bool AutoplayBot::ForceForDrag(Vector2 start, Vector2 end, const AimRules& rules, Vector2& force)
{
    const float dm = rules.distanceMultiplier;
    if (dm <= 0.0f)
        return false;
    const Vector2 p = Pivot(start, rules);
    const Vector2 d{Weight * (p.x - end.x), p.y - end.y};
    if (d.sqrMagnitude() == 0.0f)
        return false;
    // Measured so that a launch straight up is 0 and one to the right is 270. A launch up and
    // right at 45 degrees has d at -135, which gives -45 and wraps to 315.
    float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + 90.0f;
    angle = std::fmod(angle + 360.0f, 360.0f);
    // Dragging beyond MaxDistance adds no force.
    const float pull = std::min(d.magnitude() * dm, Slingshot::MaxDistance);
    force = (-d).normalized() * pull * Slingshot::ForceMultiplier;
    return Slingshot::IsAllowedAngle(angle) && pull >= Slingshot::MinDistance;
}

bool AutoplayBot::DragForForce(Vector2 force, const AimRules& rules, Vector2 screen,
                               AutoplayDrag& out)
{
    const float dm = rules.distanceMultiplier;
    if (dm <= 0.0f)
        return false;
    const float pull = force.magnitude() / Slingshot::ForceMultiplier;
    // A pull beyond the maximum would be capped by the slingshot and fly differently from the
    // plan, so it is refused here.
    if (pull < Slingshot::MinDistance || pull > Slingshot::MaxDistance)
        return false;
    const Vector2 dir = force.normalized();
    const float length = pull / dm;
    const Vector2 arc = Pivot({0.0f, 0.0f}, rules);
    // From the finger's start to its end. Dividing x by Weight undoes the slingshot's weighting: a
    // wanted 100 across becomes a drag of 125, which is counted as 100 again.
    const Vector2 offset{arc.x + dir.x * length / Weight, arc.y + dir.y * length};
    // Centred low on the screen, clear of the score and the pause button.
    Vector2 start{screen.x * 0.5f - offset.x * 0.5f, screen.y * 0.3f - offset.y * 0.5f};
    const float margin = 12.0f;
    const auto clampInside = [&](float v, float extra, float size)
    {
        // Keeps both ends of the drag inside the margin. With size 1000 and extra -300 the start
        // may lie from 312 to 988, so the end stays at 12 or more. If the drag is longer than the
        // space, the range shrinks to lo.
        const float lo = margin - std::min(0.0f, extra);
        const float hi = size - margin - std::max(0.0f, extra);
        return engine::Mathf::Clamp(v, lo, std::max(lo, hi));
    };
    start.x = clampInside(start.x, offset.x, screen.x);
    start.y = clampInside(start.y, offset.y, screen.y * 0.75f);
    out.start = start;
    out.end = start + offset;
    Vector2 fired;
    // Running the drag forward again applies the slingshot's angle and pull limits and shows
    // whether the force comes back within 5 %. The drag is already written to out when this fails.
    if (!ForceForDrag(out.start, out.end, rules, fired))
        return false;
    out.force = fired;
    return (fired - force).magnitude() < 0.05f * force.magnitude();
}

bool AutoplayBot::LandingX(const BallisticsExtension::BodyState& body, Vector2 force, float y,
                           float& x)
{
    // The physics engine's own step (semi-implicit Euler: the velocity first,
    // gravity and the launch force of the first step included, damped by
    // 1 / (1 + dt * drag), then the position by the new velocity).
    // The drawn arc's rule adds half a step of gravity to each position and so
    // comes down a little early; the bot needs where the cat really lands.
    const float dt = BallisticsExtension::FixedDeltaTime();
    const Vector2 a =
        body.gravityScale > 0.0f && !body.isKinematic ? BallisticsExtension::Gravity() : Vector2{};
    const float damping = 1.0f / (1.0f + dt * body.drag);
    Vector2 pos = body.position;
    // The launch force acts for one step only, so it becomes a single change of velocity.
    Vector2 vel = body.velocity + force / body.mass * dt;
    for (int step = 0; step < 1000; ++step)
    {
        const Vector2 nextVel = (vel + a * dt) * damping;
        const Vector2 nextPos = pos + nextVel * dt;
        // Only a downward crossing counts; the cat also passes this height on its way up.
        if (nextVel.y < 0.0f && nextPos.y <= y)
        {
            const float t = pos.y != nextPos.y ? (pos.y - y) / (pos.y - nextPos.y) : 1.0f;
            x = pos.x + (nextPos.x - pos.x) * engine::Mathf::Clamp01(t);
            // False when the fall began below y, so the arc never reached that height. x has been
            // written even then.
            return pos.y >= y;
        }
        pos = nextPos;
        vel = nextVel;
    }
    return false;
}

bool AutoplayBot::HeightAtX(const BallisticsExtension::BodyState& body, Vector2 force, float x,
                            float& y)
{
    // The same step rule as LandingX.
    const float dt = BallisticsExtension::FixedDeltaTime();
    const Vector2 a =
        body.gravityScale > 0.0f && !body.isKinematic ? BallisticsExtension::Gravity() : Vector2{};
    const float damping = 1.0f / (1.0f + dt * body.drag);
    Vector2 pos = body.position;
    // A body already at or past x reports its present height, which also keeps the division below
    // away from zero.
    if (pos.x >= x)
    {
        y = pos.y;
        return true;
    }
    Vector2 vel = body.velocity + force / body.mass * dt;
    // Once the body stops moving right it cannot reach x, and the result is false.
    for (int step = 0; step < 1000 && vel.x > 0.0f; ++step)
    {
        const Vector2 nextVel = (vel + a * dt) * damping;
        const Vector2 nextPos = pos + nextVel * dt;
        if (nextPos.x >= x)
        {
            const float t = (x - pos.x) / (nextPos.x - pos.x);
            y = pos.y + (nextPos.y - pos.y) * t;
            return true;
        }
        pos = nextPos;
        vel = nextVel;
    }
    return false;
}

// Tries launch angles two degrees apart, finds the pull for each that lands on targetX, and keeps
// the best. Heights here are those of the body's origin, not of the feet.
bool AutoplayBot::SolveForce(const BallisticsExtension::BodyState& body, float targetX, float y,
                             Vector2& force, float& landedX, const Clearance* clearance)
{
    bool found = false;
    bool foundClear = false;
    float bestScore = 1e9f;
    for (float deg = MinLaunchDegrees; deg <= MaxLaunchDegrees; deg += 2.0f)
    {
        const Vector2 dir{std::cos(deg * engine::Mathf::Deg2Rad),
                          std::sin(deg * engine::Mathf::Deg2Rad)};
        float lo = Slingshot::MinDistance;
        float hi = Slingshot::MaxDistance;
        float x = 0.0f;
        // Farther with more pull at a fixed angle: bisect the pull.
        for (int i = 0; i < 40; ++i)
        {
            const float mid = 0.5f * (lo + hi);
            // A flight that never comes down through y counts as too short, so the pull grows. x
            // is read only after LandingX has succeeded.
            if (!LandingX(body, dir * mid * Slingshot::ForceMultiplier, y, x) || x < targetX)
                lo = mid;
            else
                hi = mid;
        }
        const Vector2 f = dir * (0.5f * (lo + hi)) * Slingshot::ForceMultiplier;
        if (!LandingX(body, f, y, x))
            continue;
        const float error = std::fabs(x - targetX);
        // Drops angles at which the target needs a pull outside the allowed range; the bisection
        // then ends at a limit, away from the target.
        if (error >= 0.01f)
            continue;
        float over = 0.0f;
        // Without a clearance every flight is clear. One that never gets as far as the corner is
        // not.
        const bool clear =
            !clearance || (HeightAtX(body, f, clearance->x, over) && over >= clearance->y);
        // A flight that clears the corner beats any that does not.
        const float score = error * 100.0f + std::fabs(deg - PreferredDegrees) * 0.01f;
        // The first clear flight replaces an unclear one whatever its score; otherwise the lower
        // score wins. An error of 0.001 weighs as much as 10 degrees away from the preferred
        // angle. If nothing clears the corner, the best unclear flight is still returned.
        if ((clear && !foundClear) || (clear == foundClear && score < bestScore))
        {
            bestScore = score;
            force = f;
            landedX = x;
            found = true;
            foundClear = clear;
        }
    }
    return found;
}

// Used both to start a jump in Fire and to recognise in RunFlight that a flight is over.
bool AutoplayBot::ReadyToJump()
{
    const Cat* cat = GameManager::Cat();
    const Spawner* spawner = GameManager::Spawner();
    return RunIsLive() && cat && cat->CanJump() && !cat->IsFalling() && cat->Slingshot() &&
           cat->Slingshot()->enabled() && spawner && spawner->GetNextGround();
}

bool AutoplayBot::Plan(float targetX, float landingY, const Ground* over, AutoplayDrag& out)
{
    Cat* cat = GameManager::Cat();
    if (!cat || !cat->CatRigidbody() || !cat->Slingshot())
        return false;
    BallisticsExtension::BodyState body = BallisticsExtension::StateOf(*cat->CatRigidbody());
    // The flight is planned from rest, so leftover motion does not enter the search.
    body.velocity = {};
    Clearance clearance;
    if (over)
    {
        const Vector2 size = CatSize(*cat);
        // Where the body's centre is when the cat's front edge meets the pole's near edge: edge 5
        // and width 1 give 4.5. The height below is for the origin too: top 2, cat height 1 and
        // feet at -0.5 give 2.8.
        clearance.x = over->transform().position().x - size.x * 0.5f;
        clearance.y =
            over->transform().position().y + size.y * ClearanceInCatHeights - FeetOffset(*cat);
    }
    Vector2 force;
    float landed = 0.0f;
    if (!SolveForce(body, targetX, landingY - FeetOffset(*cat), force, landed,
                    over ? &clearance : nullptr))
        return false;
    if (skill < 1.0f)
    {
        // A less able finger: the pull and the direction are off by up to
        // 12 % and 6 degrees at skill 0.
        const float miss = 1.0f - skill;
        // The miss shrinks evenly with skill: at 0.5 the direction is off by up to 3 degrees and
        // the pull by up to 6 %.
        const float angle =
            std::atan2(force.y, force.x) + Noise() * miss * 6.0f * engine::Mathf::Deg2Rad;
        const float size = force.magnitude() * (1.0f + Noise() * miss * 0.12f);
        force = Vector2{std::cos(angle), std::sin(angle)} * size;
    }
    // The noise can push the force past the slingshot's limits, and then there is no plan.
    if (!DragForForce(force, RulesOf(*cat->Slingshot()), engine::Screen::size(), out))
        return false;
    out.targetX = targetX;
    // The landing of the exact force, before any noise was added.
    out.predictedX = landed;
    return true;
}

bool AutoplayBot::PlanJump(AutoplayDrag& out)
{
    const Spawner* spawner = GameManager::Spawner();
    const Ground* next = spawner ? spawner->GetNextGround() : nullptr;
    if (!next)
        return false;
    const engine::Vector3 centre = next->GetPositionForCenterPivot();
    return Plan(centre.x, centre.y, next, out);
}

bool AutoplayBot::PlanMiss(AutoplayDrag& out)
{
    const Spawner* spawner = GameManager::Spawner();
    const Ground* current = spawner ? spawner->GetCurrentGround() : nullptr;
    const Ground* next = spawner ? spawner->GetNextGround() : nullptr;
    if (!current || !next)
        return false;
    // Aims at the middle of the gap: a pole at 2 with width 1 and the next at 7 give 5. No
    // clearance is passed, since the cat is not meant to reach the next cap.
    const float gapStart = current->transform().position().x + current->Width();
    const float gapEnd = next->transform().position().x;
    return Plan(0.5f * (gapStart + gapEnd), next->transform().position().y, nullptr, out);
}

// The callbacks hold a plain pointer, so the harness must outlive the finger.
AutoplayBot::Finger AutoplayBot::FingerOf(Harness& harness)
{
    Harness* h = &harness;
    return {[h](Vector2 p) { h->Down(p); }, [h](Vector2 p) { h->Move(p); }, [h] { h->Up(); },
            [h](int frames) { h->Step(frames); },
            [h](const std::function<bool()>& done, float seconds)
            { return h->RunUntil(done, seconds); }};
}

// Leaves the finger down at the end of the drag; Perform is what lifts it.
void AutoplayBot::HoldAim(const Finger& finger, const AutoplayDrag& drag)
{
    finger.down(drag.start);
    finger.step(1);
    for (int i = 1; i <= MoveFrames; ++i)
    {
        // Counting from 1 makes the last move land exactly on drag.end, so the held aim is the
        // planned one.
        finger.move(Vector2::Lerp(drag.start, drag.end, static_cast<float>(i) / MoveFrames));
        finger.step(1);
    }
    finger.step(HoldFrames);
}

void AutoplayBot::Perform(const Finger& finger, const AutoplayDrag& drag)
{
    HoldAim(finger, drag);
    finger.up();
    finger.step(1);
}

// scoreBefore must be taken before the finger lifts, since the gain is measured against it.
AutoplayBot::Outcome AutoplayBot::RunFlight(const Finger& finger, int scoreBefore)
{
    const Player* player = GameManager::Player();
    const Cat* cat = GameManager::Cat();
    // Scored: the score moved and the camera's move is over, so the cat may aim again.
    const bool done = finger.runUntil(
        [&]
        {
            if (!RunIsLive() || (cat && cat->IsFalling()))
                return true;
            const CameraScript* camera = GameManager::CameraScript();
            return player && player->CurrentScore() != scoreBefore && camera &&
                   !camera->IsWorking() && ReadyToJump();
        },
        12.0f);
    const int gain = player ? player->CurrentScore() - scoreBefore : 0;
    if (!done || gain <= 0 || !RunIsLive())
    {
        // Gives the run up to 8 seconds to end, so that the caller does not carry on while the cat
        // is still falling.
        finger.runUntil([] { return !RunIsLive(); }, 8.0f);
        return Outcome::Fell;
    }
    // A gain of 1 is a plain landing; anything more counts as perfect.
    return gain > 1 ? Outcome::Perfect : Outcome::Landed;
}

AutoplayBot::Outcome AutoplayBot::Fire(const Finger& finger, bool miss)
{
    // The wait also ends when the run is over, so readiness is tested again afterwards.
    if (!finger.runUntil([] { return ReadyToJump() || !RunIsLive(); }, 3.0f) || !ReadyToJump())
        return Outcome::NotPossible;
    AutoplayDrag drag;
    if (!(miss ? PlanMiss(drag) : PlanJump(drag)))
        return Outcome::NotPossible;
    const int before = GameManager::Player()->CurrentScore();
    Perform(finger, drag);
    return RunFlight(finger, before);
}

AutoplayBot::Outcome AutoplayBot::Jump(const Finger& finger)
{
    return Fire(finger, false);
}

AutoplayBot::Outcome AutoplayBot::Miss(const Finger& finger)
{
    return Fire(finger, true);
}

}  // namespace game
