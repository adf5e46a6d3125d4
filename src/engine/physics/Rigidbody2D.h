#pragma once
// A 2D rigid body on Box2D. Its colliders are the Collider2D components at or
// below its object that have no nearer Rigidbody2D.
//
// Integration is Box2D's (b2Island::Solve), per fixed step h:
//   v += h * (gravityScale * gravity + force / mass);  v *= 1 / (1 + h * drag);
//   (contacts solved)  x += h * v.
// Angles and angular velocity are in degrees, like Transform.
//
// The body reads its transform before every step (a transform moved from
// code teleports the body) and, unless static, writes it after the step.
// A deactivated object, a disabled component or `simulated` false takes the
// body out of the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyLink.h"

class b2Body;

namespace engine
{

class Collider2D;

class Rigidbody2D : public Component
{
public:
    Rigidbody2D();
    ~Rigidbody2D() override;
    // Goes up whenever a rigidbody is made or destroyed anywhere: colliders
    // keep the body they belong to until then (or until a SetParent).
    static std::uint64_t populationVersion() { return populationVersion_; }

    // The body's origin (the object's position) and rotation in degrees.
    Vector2 position() const;
    float rotation() const;
    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The mass is exactly this, whatever the colliders' sizes.
    float mass() const { return mass_; }
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value);
    // Drawn between its last two steps (see DrawnPoses), so that it moves on
    // every frame although the physics steps less often. Off by default.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool value) { interpolate_ = value; }
    // Where it is drawn this frame, and turned by how much more than its
    // transform: its transform's pose unless it interpolates and the
    // transform is where the last step left it (a transform moved from code
    // since is drawn where it was put).
    Vector2 drawnPosition() const;
    float drawnRotation() const;
    // In the body's own space; set once, it stays where it was put until
    // ResetCenterOfMass() returns it to the colliders' centroid.
    Vector2 centerOfMass() const;
    void SetCenterOfMass(Vector2 local);
    void ResetCenterOfMass();
    // Rotational inertia about the centre of mass.
    float inertia() const;

    // Acts during the next step only: the velocity changes by force / mass * h.
    void AddForce(Vector2 force);
    // Touching a non-trigger collider with a non-trigger collider of its own.
    bool IsTouchingAny() const;
    bool IsTouching(const Collider2D& other) const;
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- used by Physics2D and Collider2D -------------------------------
    b2Body* body() const { return link_.body; }
    BodyLink& link() { return link_; }
    // Box2D recomputes mass data when fixtures or flags change; this puts
    // ours back.
    void ApplyMassData();

private:
    static inline std::uint64_t populationVersion_ = 1;
    void CreateBody();
    void DestroyBody();
    void UpdateEnabled();
    // Drawn between steps now: interpolating, in the world, and where the
    // last step left it.
    bool DrawnBetweenSteps() const;

    BodyLink link_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool isKinematic_ = false;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    bool interpolate_ = false;
    bool customCenter_ = false;
    Vector2 centerOfMass_;
    // Kept until the body exists.
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
};

}  // namespace engine
