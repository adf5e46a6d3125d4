#pragma once
// Flight prediction of a 2D body, stepped with the physics engine's own fixed
// step so the predicted points line up with the simulated flight. Used for
// the drawn arc, the cat's landing point and the items placed on the arc.
//
// The step rule (per physics step, with k = max(1 - dt * drag, 0)):
//     v <- (v + a * dt) * k
//     x <- x + v * dt + a * dt^2 / 2
// A trajectory never contains the start position: its first point is the
// position after the first stride.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine
{
class Rigidbody2D;
}

namespace game
{

class BallisticsExtension
{
public:
    static constexpr float TrajectoryPointsStepTime = 2.0f;
    static constexpr int MaxPointsCount = 200;
    // A plain walk ends at the start height of a falling body within a few
    // dozen points; this bound only stops a body that never comes down
    // (no gravity, a zero stride) from hanging the frame.
    static constexpr int MaxMovementPointsCount = 4096;

    using Points = std::vector<engine::Vector2>;

    // The start values a prediction takes from a body.
    struct BodyState
    {
        engine::Vector2 position{};
        engine::Vector2 velocity{};
        bool isKinematic = false;
        float gravityScale = 1.0f;
        float mass = 1.0f;
        float drag = 0.0f;
    };
    static BodyState StateOf(engine::Rigidbody2D& body);

    // The physics settings the predictions read.
    static float FixedDeltaTime();
    static engine::Vector2 Gravity();
    static float Gravity3DMagnitude();

    // Advances by `deltaTimeCount` physics steps (2 gives two, 2.5 three).
    static std::pair<engine::Vector2, engine::Vector2> CalculateNewPosition(
        engine::Vector2 x, engine::Vector2 v, engine::Vector2 a, float drag, float deltaTimeCount);

    // The points down to the height of maxRangePointPosition.
    static Points CalculateMovement(engine::Vector2 position, engine::Vector2 velocity,
                                    engine::Vector2 acceleration, float timeBeteenStep,
                                    engine::Vector2 addedSpeed, engine::Vector2 addedForce,
                                    float mass, float drag, engine::Vector2 maxRangePointPosition);
    static Points CalculateMovement(const BodyState& that, float timeBeteenStep,
                                    engine::Vector2 addedSpeed, engine::Vector2 addedForce,
                                    engine::Vector2 maxRangePointPosition);
    static Points CalculateMovement(const BodyState& that, float timeBeteenStep,
                                    engine::Vector2 addedSpeed,
                                    engine::Vector2 maxRangePointPosition);
    static Points CalculateMovement(const BodyState& that, float timeBeteenStep,
                                    engine::Vector2 maxRangePointPosition);
    static Points CalculateMovement(engine::Rigidbody2D& that, float timeBeteenStep,
                                    engine::Vector2 addedSpeed, engine::Vector2 addedForce,
                                    engine::Vector2 maxRangePointPosition);
    // The same walk into a caller's buffer, for the per-frame arc.
    static void CalculateMovement(const BodyState& that, float timeBeteenStep,
                                  engine::Vector2 addedSpeed, engine::Vector2 addedForce,
                                  engine::Vector2 maxRangePointPosition, Points& out);

    // The points until the landing box below-right of the corner
    // maxRangePointPosition is reached, at most MaxPointsCount.
    static Points CalculateMovementForLandingPoint(
        engine::Vector2 position, engine::Vector2 velocity, engine::Vector2 acceleration,
        float timeBeteenStep, engine::Vector2 addedSpeed, engine::Vector2 addedForce, float mass,
        float drag, engine::Vector2 maxRangePointPosition);
    static Points CalculateMovementForLandingPoint(const BodyState& that, float timeBeteenStep,
                                                   engine::Vector2 addedSpeed,
                                                   engine::Vector2 addedForce,
                                                   engine::Vector2 maxRangePointPosition);
    static Points CalculateMovementForLandingPoint(engine::Rigidbody2D& that, float timeBeteenStep,
                                                   engine::Vector2 addedSpeed,
                                                   engine::Vector2 addedForce,
                                                   engine::Vector2 maxRangePointPosition);

    static engine::Vector2 GetLandingPoint(const BodyState& that, engine::Vector2 addedSpeed,
                                           engine::Vector2 addedForce,
                                           engine::Vector2 maxRangePointPosition);
    static engine::Vector2 GetLandingPoint(engine::Rigidbody2D& that, engine::Vector2 addedSpeed,
                                           engine::Vector2 addedForce,
                                           engine::Vector2 maxRangePointPosition);

    // The steeper launch of this speed that reaches a point half a unit right
    // of target; the 45-degree launch when the target is out of reach.
    static engine::Vector2 CalculateStartVelocityToReachTargetForSpeed(const BodyState& that,
                                                                       float speed,
                                                                       engine::Vector3 target);
    static engine::Vector2 CalculateStartVelocityToReachTargetForSpeed(engine::Rigidbody2D& that,
                                                                       float speed,
                                                                       engine::Vector3 target);

    // The arc launched towards target at speed, down to the start height.
    static Points CalculateTrajectoryPoints(const BodyState& that, float speed,
                                            engine::Vector3 target);
    static Points CalculateTrajectoryPoints(engine::Rigidbody2D& that, float speed,
                                            engine::Vector3 target);
    // The same arc into a caller's buffer.
    static void CalculateTrajectoryPoints(const BodyState& that, float speed,
                                          engine::Vector3 target, Points& out);

private:
    // Steps towards the landing box, handing each point to visit.
    template <typename Visit>
    static void WalkToLanding(engine::Vector2 position, engine::Vector2 velocity,
                              engine::Vector2 acceleration, float timeBeteenStep,
                              engine::Vector2 addedSpeed, engine::Vector2 addedForce, float mass,
                              float drag, engine::Vector2 maxRangePointPosition, Visit visit);
    static engine::Vector2 StartVelocity(engine::Vector2 velocity, engine::Vector2 addedSpeed,
                                         engine::Vector2 addedForce, float mass);
    static engine::Vector2 AccelerationOf(const BodyState& that);
    static engine::Vector2 VelocityOf(const BodyState& that);
};

}  // namespace game
