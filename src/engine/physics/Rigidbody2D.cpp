/*
 * Gives a game object a dynamic or kinematic Box2D body and keeps its settings in fields, so they
 * can be set before the body exists. CreateBody copies those fields into a new body, while setters
 * update both sides when there is one. The first enable creates the body, disabling only switches
 * it off, and destruction removes it. Angles are degrees here and radians in Box2D. Changes that
 * make Box2D recompute mass from fixture densities are followed by ApplyMassData, which restores
 * the mass set here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine
{

Rigidbody2D::Rigidbody2D()
{
    // The new body may now be the nearest one above some collider, so earlier lookups are out of
    // date.
    ++populationVersion_;
}

Rigidbody2D::~Rigidbody2D()
{
    ++populationVersion_;
    // At program exit the world may go first and take its bodies along, which leaves link_.body
    // dangling.
    if (Physics2D::IsAlive())
    {
        Physics2D::Instance().Unregister(*this);
        DestroyBody();
    }
}

// ---- pose and motion -------------------------------------------------------

Vector2 Rigidbody2D::position() const
{
    // A transform moved since the last step is where the body will be.
    if (!link_.body || link_.TransformMoved(transform()))
        return transform().position();
    const b2Vec2 p = link_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const
{
    if (!link_.body || link_.TransformMoved(transform()))
        return transform().rotation();
    return link_.body->GetAngle() * Mathf::Rad2Deg;
}

// The two recorded poses are usable only for a body the step moves and whose transform was not
// moved from code since. Otherwise the object is drawn right at its transform.
bool Rigidbody2D::DrawnBetweenSteps() const
{
    return interpolate_ && link_.body && link_.body->IsEnabled() &&
           link_.body->GetType() != b2_staticBody && !link_.TransformMoved(transform());
}

Vector2 Rigidbody2D::drawnPosition() const
{
    if (!DrawnBetweenSteps())
        return transform().position();
    // With a start x of 2, a written x of 4 and a step fraction of 0.25, the drawn x is 2.5.
    return Vector2::Lerp(link_.stepStartPosition, link_.writtenPosition, Time::fixedStepFraction());
}

float Rigidbody2D::drawnRotation() const
{
    if (!DrawnBetweenSteps())
        return transform().rotation();
    return Mathf::Lerp(link_.stepStartRotation, link_.writtenRotation, Time::fixedStepFraction());
}

Vector2 Rigidbody2D::velocity() const
{
    if (!link_.body)
        return velocity_;
    const b2Vec2 v = link_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 value)
{
    // The field keeps the last value set, not the simulated one; a new body starts from it.
    velocity_ = value;
    if (link_.body)
        link_.body->SetLinearVelocity(b2Vec2(value.x, value.y));
}

float Rigidbody2D::angularVelocity() const
{
    return link_.body ? link_.body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    // Box2D would still turn a fixed-rotation body by a velocity set directly.
    if (freezeRotation_)
        degreesPerSecond = 0.0f;
    angularVelocity_ = degreesPerSecond;
    // Converts to radians: 180 degrees per second reaches Box2D as about 3.14.
    if (link_.body)
        link_.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force)
{
    // Without a body the force is dropped, not stored. The last argument wakes a sleeping body,
    // which would otherwise ignore the force.
    if (link_.body)
        link_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

// ---- properties --------------------------------------------------------------

void Rigidbody2D::SetMass(float value)
{
    // Box2D replaces a mass of zero or less with 1, so small values are raised to 1e-4 first. NaN
    // fails the comparison and also ends up as 1e-4.
    mass_ = value > 1e-4f ? value : 1e-4f;
    ApplyMassData();
}

void Rigidbody2D::SetDrag(float value)
{
    drag_ = value;
    if (link_.body)
        link_.body->SetLinearDamping(value);
}

void Rigidbody2D::SetAngularDrag(float value)
{
    angularDrag_ = value;
    if (link_.body)
        link_.body->SetAngularDamping(value);
}

void Rigidbody2D::SetGravityScale(float value)
{
    gravityScale_ = value;
    if (link_.body)
    {
        link_.body->SetGravityScale(value);
        // Box2D does not wake the body for a new scale, and a sleeping body feels no gravity.
        link_.body->SetAwake(true);
    }
}

void Rigidbody2D::SetIsKinematic(bool value)
{
    isKinematic_ = value;
    if (!link_.body)
        return;
    link_.body->SetType(value ? b2_kinematicBody : b2_dynamicBody);
    // A type change makes Box2D recompute the mass from the fixtures, so mass_ has to be put back.
    // For a kinematic body the call does nothing.
    ApplyMassData();
}

void Rigidbody2D::SetSimulated(bool value)
{
    simulated_ = value;
    UpdateEnabled();
}

void Rigidbody2D::SetFreezeRotation(bool value)
{
    freezeRotation_ = value;
    if (!link_.body)
        return;
    link_.body->SetFixedRotation(value);
    // Changing the flag also resets Box2D's mass data.
    ApplyMassData();
    WakeUp();
}

Vector2 Rigidbody2D::centerOfMass() const
{
    if (!link_.body)
        return centerOfMass_;
    const b2Vec2 c = link_.body->GetLocalCenter();
    return {c.x, c.y};
}

void Rigidbody2D::SetCenterOfMass(Vector2 local)
{
    customCenter_ = true;
    centerOfMass_ = local;
    ApplyMassData();
    WakeUp();  // the weight now pulls elsewhere
}

void Rigidbody2D::ResetCenterOfMass()
{
    customCenter_ = false;
    ApplyMassData();
}

float Rigidbody2D::inertia() const
{
    if (!link_.body)
        return 0.0f;
    // GetInertia is about the body origin, so the parallel axis term is taken off to get the value
    // about the centre of mass. With mass 2, centre (3, 0) and 20 from Box2D, the result is 20 -
    // 18 = 2.
    const b2Vec2 c = link_.body->GetLocalCenter();
    return link_.body->GetInertia() - link_.body->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::ApplyMassData()
{
    b2Body* body = link_.body;
    // Box2D accepts mass data for dynamic bodies only.
    if (!body || body->GetType() != b2_dynamicBody)
        return;
    // Unit-density mass data of the solid fixtures: area, centroid, inertia
    // about the body origin; scaled so the mass is exactly mass_.
    float area = 0.0f;
    b2Vec2 moment(0.0f, 0.0f);
    float inertiaAtOrigin = 0.0f;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    {
        // Triggers add neither weight nor inertia.
        if (f->IsSensor())
            continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        // At density 1 the mass equals the area. Two unit boxes at x 0 and x 2 give area 2, moment
        // (2, 0) and about 4.33 for the inertia at the origin.
        area += md.mass;
        moment += md.mass * md.center;
        inertiaAtOrigin += md.I;
    }
    // Without solid fixtures the area is 0; the centroid then falls on the body origin and the
    // inertia is 0, which avoids the division. In the two-box case the centroid is (1, 0), and
    // with mass_ 4 the inertia about it is 4 / 2 * (4.33 - 2), about 4.67.
    const b2Vec2 centroid = area > 0.0f ? (1.0f / area) * moment : b2Vec2(0.0f, 0.0f);
    const float inertiaAtCentroid =
        area > 0.0f ? (mass_ / area) * (inertiaAtOrigin - area * b2Dot(centroid, centroid)) : 0.0f;
    // SetMassData expects the inertia about the body origin and subtracts mass times squared
    // centre distance itself, so that term is added here.
    b2MassData data;
    data.mass = mass_;
    data.center = customCenter_ ? b2Vec2(centerOfMass_.x, centerOfMass_.y) : centroid;
    // Moving the centre keeps the inertia about the centre itself.
    data.I = inertiaAtCentroid > 0.0f ? inertiaAtCentroid + mass_ * b2Dot(data.center, data.center)
                                      : 0.0f;
    body->SetMassData(&data);
}

// ---- contacts and sleep --------------------------------------------------------

bool Rigidbody2D::IsTouchingAny() const
{
    if (!link_.body || !link_.body->IsEnabled())
        return false;
    for (b2ContactEdge* e = link_.body->GetContactList(); e; e = e->next)
    {
        const b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as bounding boxes overlap, so being in the list does not
        // yet mean touching. Trigger contacts do not count here, unlike in IsTouching.
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            return true;
    }
    return false;
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const
{
    if (!link_.body || !other.fixture())
        return false;
    for (b2ContactEdge* e = link_.body->GetContactList(); e; e = e->next)
    {
        const b2Contact* c = e->contact;
        // Box2D decides which fixture of a pair is A, so both sides are checked.
        if (c->IsTouching() &&
            (c->GetFixtureA() == other.fixture() || c->GetFixtureB() == other.fixture()))
            return true;
    }
    return false;
}

bool Rigidbody2D::IsSleeping() const
{
    return link_.body && !link_.body->IsAwake();
}

void Rigidbody2D::Sleep()
{
    // Putting a body to sleep also zeroes its velocities and pending forces in Box2D.
    if (link_.body)
        link_.body->SetAwake(false);
}

void Rigidbody2D::WakeUp()
{
    if (link_.body)
        link_.body->SetAwake(true);
}

// ---- lifecycle -------------------------------------------------------------------

void Rigidbody2D::OnEnable()
{
    Physics2D& physics = Physics2D::Instance();
    // The body survives a disable, so enabling again reuses it with its fixtures.
    if (!link_.body)
    {
        CreateBody();
        // Colliders already below this object move onto the new body now.
        std::vector<Collider2D*> colliders;
        gameObject().GetComponentsInChildren(colliders);
        for (Collider2D* c : colliders)
            if (c->isRegistered())
                c->SyncFixture(physics);
    }
    // Registering comes before UpdateEnabled, and from here on each sync and step covers this
    // body.
    physics.Register(*this);
    UpdateEnabled();
}

void Rigidbody2D::OnDisable()
{
    Physics2D::Instance().Unregister(*this);
    UpdateEnabled();
}

void Rigidbody2D::OnDestroy()
{
    ++populationVersion_;  // destroyed now: no longer found above colliders
    DestroyBody();
}

void Rigidbody2D::UpdateEnabled()
{
    b2Body* body = link_.body;
    if (!body)
        return;
    // All three conditions must hold, so SetSimulated(true) on a disabled component leaves the
    // body off.
    const bool on = simulated_ && isActiveAndEnabled() && !isDestroyed();
    if (on == body->IsEnabled())
        return;
    // Must come before SetEnabled(false), which destroys the contacts that tell who was resting on
    // this body.
    if (!on)
        Physics2D::Instance().WakeNeighbours(*body);
    body->SetEnabled(on);
    // The pull uses pass 0, which no real sync has, so this catch-up is not mistaken for a move
    // shared with other bodies.
    if (on)
    {
        // Back where its transform is now.
        link_.PullFromTransform(transform(), 0);
        body->SetAwake(true);
    }
}

void Rigidbody2D::CreateBody()
{
    const Transform& t = transform();
    b2BodyDef def;
    def.type = isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = b2Vec2(t.position().x, t.position().y);
    def.angle = t.rotation() * Mathf::Deg2Rad;
    def.linearVelocity = b2Vec2(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = false;  // UpdateEnabled decides
    // Physics2D casts this address back to a BodyLink, so link_ must stay where it is for as long
    // as the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link_);
    link_ = BodyLink{};
    link_.body = Physics2D::Instance().world().CreateBody(&def);
    link_.rigidbody = this;
    // Both the transform's pose and the body's pose are recorded as already matching, so the first
    // sync does not take the new body for a teleported one.
    link_.MarkInSync(t);
    link_.bodyPosition = {def.position.x, def.position.y};
    link_.bodyAngle = def.angle;
    ApplyMassData();
}

void Rigidbody2D::DestroyBody()
{
    b2Body* body = link_.body;
    if (!body)
        return;
    // Sleeping bodies that rested on this one would otherwise hang in the air.
    if (body->IsEnabled())
        Physics2D::Instance().WakeNeighbours(*body);
    // The fixtures go with the body; their colliders find a new body at the
    // next step.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer))
            c->ForgetFixture();
    // Frees the fixtures as well, so the colliders must have dropped their pointers before this.
    body->GetWorld()->DestroyBody(body);
    // Makes a second call return early, as when the destructor follows OnDestroy.
    link_.body = nullptr;
}

}  // namespace engine
