/*
 * Predicts a body's flight by repeating one fixed physics step on copies of its values. The
 * Rigidbody2D overloads take a snapshot through StateOf, the BodyState ones derive start velocity
 * and acceleration from it, and the walks then call CalculateNewPosition until a stop test or a
 * point limit ends them. CalculateMovement stops on height alone, while WalkToLanding also waits
 * for x to reach the corner. The aimed arcs first solve for a launch velocity and pass it to the
 * same walk as added speed. No state is kept between calls; step length and gravity are read from
 * the engine each time.
 */
#include "game/gameplay/BallisticsExtension.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace game
{
using engine::Vector2;
using engine::Vector3;

// Copies the values out, so a prediction works on its own numbers and does not move the body.
BallisticsExtension::BodyState BallisticsExtension::StateOf(engine::Rigidbody2D& body)
{
    BodyState s;
    s.position = body.position();
    s.velocity = body.velocity();
    s.isKinematic = body.isKinematic();
    s.gravityScale = body.gravityScale();
    s.mass = body.mass();
    s.drag = body.drag();
    return s;
}

float BallisticsExtension::FixedDeltaTime()
{
    return engine::Time::fixedDeltaTime();
}
Vector2 BallisticsExtension::Gravity()
{
    return engine::Physics2D::gravity();
}
float BallisticsExtension::Gravity3DMagnitude()
{
    return engine::Physics2D::gravity3DMagnitude();
}

// Returns the new position and velocity as a pair, so a walk can feed both into its next stride.
// For a dt of 0.02, a of -10, no drag and a rising speed of 5, one step gives a speed of 4.8 and a
// climb of 0.096 - 0.002 = 0.094.
std::pair<Vector2, Vector2> BallisticsExtension::CalculateNewPosition(Vector2 x, Vector2 v,
                                                                      Vector2 a, float drag,
                                                                      float deltaTimeCount)
{
    const float dt = FixedDeltaTime();
    const Vector2 aDt = a * dt;
    const Vector2 halfADt2 = a * (0.5f * dt * dt);
    // A zero or negative count, or NaN, changes nothing. A walk with such a stride repeats the
    // same point until its own point limit stops it.
    if (!(deltaTimeCount > 0.0f))
        return {x, v};
    // Without the lower bound a strong drag would reverse the motion: dt 0.02 and drag 60 give
    // -0.2, which becomes 0 and stops the body instead.
    const float k = std::max(1.0f - dt * drag, 0.0f);
    // The test comes after the step, so a fractional count rounds up and 0.5 still runs one whole
    // step.
    for (int i = 1;; ++i)
    {
        // Velocity goes first, because the position line below must use the new value. Drag also
        // damps the speed that was just gained from the acceleration.
        v = (v + aDt) * k;
        x = x + v * dt + halfADt2;
        if (!(static_cast<float>(i) < deltaTimeCount))
            break;
    }
    return {x, v};
}

// The mass must not be zero. With mass 2, force 500 and a dt of 0.02, the force adds 500 / 2 *
// 0.02 = 5 to the speed, while addedSpeed counts in full whatever the mass.
Vector2 BallisticsExtension::StartVelocity(Vector2 velocity, Vector2 addedSpeed, Vector2 addedForce,
                                           float mass)
{
    // The added force acts like a force applied during one physics step.
    return velocity + addedSpeed + (addedForce / mass) * FixedDeltaTime();
}

// A kinematic body starts from rest whatever velocity it reports; added speed and force still
// apply on top.
Vector2 BallisticsExtension::VelocityOf(const BodyState& that)
{
    return that.isKinematic ? Vector2{} : that.velocity;
}

Vector2 BallisticsExtension::AccelerationOf(const BodyState& that)
{
    // The gravity scale only switches gravity on; it does not scale it.
    return (that.gravityScale > 0.0f && !that.isKinematic) ? Gravity() : Vector2{};
}

// The body moves before the height is tested, so there is at least one point, and the point that
// crosses the limit is kept. With a limit of 0, heights of 1.2, 0.4 and -0.3 give three points.
// Only the y of maxRangePointPosition matters here.
BallisticsExtension::Points BallisticsExtension::CalculateMovement(
    Vector2 position, Vector2 velocity, Vector2 acceleration, float timeBeteenStep,
    Vector2 addedSpeed, Vector2 addedForce, float mass, float drag, Vector2 maxRangePointPosition)
{
    Points points;
    Vector2 v = StartVelocity(velocity, addedSpeed, addedForce, mass);
    Vector2 x = position;
    do
    {
        std::tie(x, v) = CalculateNewPosition(x, v, acceleration, drag, timeBeteenStep);
        points.push_back(x);
    } while (x.y > maxRangePointPosition.y &&
             static_cast<int>(points.size()) < MaxMovementPointsCount);
    return points;
}

// Old contents of out are dropped, but clearing a vector keeps its capacity, so a buffer that is
// reused each frame soon stops allocating.
void BallisticsExtension::CalculateMovement(const BodyState& that, float timeBeteenStep,
                                            Vector2 addedSpeed, Vector2 addedForce,
                                            Vector2 maxRangePointPosition, Points& out)
{
    out.clear();
    const Vector2 a = AccelerationOf(that);
    Vector2 v = StartVelocity(VelocityOf(that), addedSpeed, addedForce, that.mass);
    Vector2 x = that.position;
    do
    {
        std::tie(x, v) = CalculateNewPosition(x, v, a, that.drag, timeBeteenStep);
        out.push_back(x);
    } while (x.y > maxRangePointPosition.y &&
             static_cast<int>(out.size()) < MaxMovementPointsCount);
}

BallisticsExtension::Points BallisticsExtension::CalculateMovement(const BodyState& that,
                                                                   float timeBeteenStep,
                                                                   Vector2 addedSpeed,
                                                                   Vector2 addedForce,
                                                                   Vector2 maxRangePointPosition)
{
    Points points;
    CalculateMovement(that, timeBeteenStep, addedSpeed, addedForce, maxRangePointPosition, points);
    return points;
}

BallisticsExtension::Points BallisticsExtension::CalculateMovement(const BodyState& that,
                                                                   float timeBeteenStep,
                                                                   Vector2 addedSpeed,
                                                                   Vector2 maxRangePointPosition)
{
    return CalculateMovement(that, timeBeteenStep, addedSpeed, Vector2{}, maxRangePointPosition);
}

// The single vector is the height limit, not an added speed; the body flies on with its own
// velocity.
BallisticsExtension::Points BallisticsExtension::CalculateMovement(const BodyState& that,
                                                                   float timeBeteenStep,
                                                                   Vector2 maxRangePointPosition)
{
    return CalculateMovement(that, timeBeteenStep, Vector2{}, Vector2{}, maxRangePointPosition);
}

BallisticsExtension::Points BallisticsExtension::CalculateMovement(engine::Rigidbody2D& that,
                                                                   float timeBeteenStep,
                                                                   Vector2 addedSpeed,
                                                                   Vector2 addedForce,
                                                                   Vector2 maxRangePointPosition)
{
    return CalculateMovement(StateOf(that), timeBeteenStep, addedSpeed, addedForce,
                             maxRangePointPosition);
}

// Goes on while the point is above the corner or left of it, so both tests must be met to stop.
// For a corner at (5, 0), the point (4, -1) continues and (5.2, -1.8) ends the walk. A body that
// comes down short of the corner keeps sinking until MaxPointsCount. The visitor also gets the
// final point.
template <typename Visit>
void BallisticsExtension::WalkToLanding(Vector2 position, Vector2 velocity, Vector2 acceleration,
                                        float timeBeteenStep, Vector2 addedSpeed,
                                        Vector2 addedForce, float mass, float drag,
                                        Vector2 maxRangePointPosition, Visit visit)
{
    Vector2 v = StartVelocity(velocity, addedSpeed, addedForce, mass);
    Vector2 x = position;
    int count = 0;
    do
    {
        std::tie(x, v) = CalculateNewPosition(x, v, acceleration, drag, timeBeteenStep);
        visit(x);
        ++count;
    } while ((x.y > maxRangePointPosition.y || x.x < maxRangePointPosition.x) &&
             count < MaxPointsCount);
}

BallisticsExtension::Points BallisticsExtension::CalculateMovementForLandingPoint(
    Vector2 position, Vector2 velocity, Vector2 acceleration, float timeBeteenStep,
    Vector2 addedSpeed, Vector2 addedForce, float mass, float drag, Vector2 maxRangePointPosition)
{
    Points points;
    WalkToLanding(position, velocity, acceleration, timeBeteenStep, addedSpeed, addedForce, mass,
                  drag, maxRangePointPosition, [&points](Vector2 x) { points.push_back(x); });
    return points;
}

BallisticsExtension::Points BallisticsExtension::CalculateMovementForLandingPoint(
    const BodyState& that, float timeBeteenStep, Vector2 addedSpeed, Vector2 addedForce,
    Vector2 maxRangePointPosition)
{
    return CalculateMovementForLandingPoint(that.position, VelocityOf(that), AccelerationOf(that),
                                            timeBeteenStep, addedSpeed, addedForce, that.mass,
                                            that.drag, maxRangePointPosition);
}

BallisticsExtension::Points BallisticsExtension::CalculateMovementForLandingPoint(
    engine::Rigidbody2D& that, float timeBeteenStep, Vector2 addedSpeed, Vector2 addedForce,
    Vector2 maxRangePointPosition)
{
    return CalculateMovementForLandingPoint(StateOf(that), timeBeteenStep, addedSpeed, addedForce,
                                            maxRangePointPosition);
}

// When the walk ends on the point limit, the result is simply where the body is after 200 steps,
// not a place inside the landing box. The start value of last is never returned, since the walk
// visits at least one point.
Vector2 BallisticsExtension::GetLandingPoint(const BodyState& that, Vector2 addedSpeed,
                                             Vector2 addedForce, Vector2 maxRangePointPosition)
{
    // One physics step per point, so every simulated step is checked; only
    // the last point is kept (a launch asks this, and allocates nothing).
    Vector2 last{};
    WalkToLanding(that.position, VelocityOf(that), AccelerationOf(that), 1.0f, addedSpeed,
                  addedForce, that.mass, that.drag, maxRangePointPosition,
                  [&last](Vector2 x) { last = x; });
    return last;
}

Vector2 BallisticsExtension::GetLandingPoint(engine::Rigidbody2D& that, Vector2 addedSpeed,
                                             Vector2 addedForce, Vector2 maxRangePointPosition)
{
    return GetLandingPoint(StateOf(that), addedSpeed, addedForce, maxRangePointPosition);
}

// Solves the drag-free launch equation for the angle and expects the shifted target to lie to the
// right of the body. For speed 10, g 10, dx 5 and dy 0, d is 10000 - 2500 = 7500, the tangent is
// (100 + 86.6) / 50 = 3.73 and the angle is 75 degrees, so the result is about (2.59, 9.66).
Vector2 BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(const BodyState& that,
                                                                         float speed,
                                                                         Vector3 target)
{
    Vector2 result{speed * 0.70710677f, speed * 0.70710677f};
    const float g = Gravity3DMagnitude() * that.gravityScale;
    const float dx = target.x + 0.5f - that.position.x;
    const float dy = target.y - that.position.y;
    const float speed2 = speed * speed;
    // A negative d means that no angle reaches the point at this speed. In the same example a dx
    // of 12 gives 10000 - 14400 = -4400, and the diagonal launch set above stays.
    const float d = speed2 * speed2 - g * (g * dx * dx + 2.0f * dy * speed2);
    if (d >= 0.0f)
    {
        // Adding the root picks the steeper of the two solutions; subtracting it would give the
        // flat one.
        const float theta = std::atan((speed2 + std::sqrt(d)) / (g * dx));
        result = {std::cos(theta) * speed, std::sin(theta) * speed};
    }
    return result;
}

Vector2 BallisticsExtension::CalculateStartVelocityToReachTargetForSpeed(engine::Rigidbody2D& that,
                                                                         float speed,
                                                                         Vector3 target)
{
    return CalculateStartVelocityToReachTargetForSpeed(StateOf(that), speed, target);
}

BallisticsExtension::Points BallisticsExtension::CalculateTrajectoryPoints(const BodyState& that,
                                                                           float speed,
                                                                           Vector3 target)
{
    Points points;
    CalculateTrajectoryPoints(that, speed, target, points);
    return points;
}

// The launch goes in as added speed, so a body that is already moving adds its own velocity to it.
// The height limit is the body's own position, and the stride puts one point on every second
// physics step.
void BallisticsExtension::CalculateTrajectoryPoints(const BodyState& that, float speed,
                                                    Vector3 target, Points& out)
{
    const Vector2 launch = CalculateStartVelocityToReachTargetForSpeed(that, speed, target);
    CalculateMovement(that, TrajectoryPointsStepTime, launch, Vector2{}, that.position, out);
}

BallisticsExtension::Points BallisticsExtension::CalculateTrajectoryPoints(
    engine::Rigidbody2D& that, float speed, Vector3 target)
{
    return CalculateTrajectoryPoints(StateOf(that), speed, target);
}

}  // namespace game
