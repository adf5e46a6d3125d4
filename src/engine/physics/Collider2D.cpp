/*
 * Keeps one Box2D fixture in step with a collider's geometry, body, trigger flag, layer and
 * material. The offset and trigger setters only raise dirty_. SyncFixture later compares the
 * wanted shape and rigidbody with those the fixture was built from, then either rebuilds it or
 * updates layer and material in place. The fixture sits on the rigidbody's body or, without one,
 * on a static body held in ownBody_.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine
{

namespace
{

// Geometry recomputed from transforms carries rounding noise; smaller
// differences than these never rebuild a fixture.
constexpr float kLengthTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-4f;

bool Near(Vector2 a, Vector2 b)
{
    return std::fabs(a.x - b.x) <= kLengthTolerance && std::fabs(a.y - b.y) <= kLengthTolerance;
}

bool NearAngle(float a, float b)
{
    // Boxes are symmetric under a half turn.
    const float d = std::remainder(a - b, Mathf::PI);
    // A box turned from 0 to 3.1416 leaves d near 0.000007 and counts as unchanged. A quarter turn
    // leaves about 1.57 and does not, even for a square.
    return std::fabs(d) <= kAngleTolerance;
}

}  // namespace

Collider2D::Collider2D() : id_(nextId_++) {}

Collider2D::~Collider2D()
{
    if (!Physics2D::IsAlive())
        return;
    Physics2D& physics = Physics2D::Instance();
    physics.triggers().Forget(*this);
    if (registered_)
        physics.Unregister(*this);
    if (fixture_)
        fixture_->GetBody()->DestroyFixture(fixture_);
    DestroyOwnBody();
}

void Collider2D::SetOffset(Vector2 value)
{
    if (value == offset_)
        return;
    offset_ = value;
    dirty_ = true;
}

void Collider2D::SetIsTrigger(bool value)
{
    if (value == isTrigger_)
        return;
    isTrigger_ = value;
    dirty_ = true;
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material)
{
    material_ = std::move(material);
    // Friction and bounciness can change on a live fixture, so no rebuild is requested.
    ApplyMaterial();
}

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    // Asked before every step: the search up the parents only when the
    // parents or the rigidbodies have changed since the last.
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    const std::uint64_t bodies = Rigidbody2D::populationVersion();
    if (hierarchy != attachedForHierarchy_ || bodies != attachedForBodies_)
    {
        // A null result is cached too, so a collider without a rigidbody does not search again
        // before each step.
        attached_ = GetComponentInParent<Rigidbody2D>();
        attachedForHierarchy_ = hierarchy;
        attachedForBodies_ = bodies;
    }
    return attached_;
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    if (!fixture_ || !other.fixture_)
        return false;
    // Box2D lists contacts per body, so those of sibling fixtures turn up here as well. A contact
    // exists once the bounding boxes overlap, hence the IsTouching test on top of the pair match.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
    {
        const b2Contact* c = e->contact;
        const bool pair = (c->GetFixtureA() == fixture_ && c->GetFixtureB() == other.fixture_) ||
                          (c->GetFixtureB() == fixture_ && c->GetFixtureA() == other.fixture_);
        if (pair && c->IsTouching())
            return true;
    }
    return false;
}

// ---- lifecycle -------------------------------------------------------------

void Collider2D::OnEnable()
{
    Physics2D& physics = Physics2D::Instance();
    physics.Register(*this);
    registered_ = true;
    dirty_ = true;
    SyncFixture(physics);  // in the world at once; checked again before each step
}

void Collider2D::OnDisable()
{
    Physics2D::Instance().Unregister(*this);
    registered_ = false;
    RemoveFromWorld(true);
}

void Collider2D::OnDestroy()
{
    // A collider that was disabled earlier has already left, and the flag keeps the removal from
    // running twice.
    if (registered_)
        OnDisable();
}

// ---- fixture -----------------------------------------------------------------

void Collider2D::SyncFixture(Physics2D& physics)
{
    Rigidbody2D* rb = attachedRigidbody();
    if (rb && !rb->body())
    {
        RemoveFromWorld(false);  // its rigidbody has not joined the world yet
        return;
    }
    // The frame the shape is expressed in: the rigidbody's, else our own.
    const Transform& frame = rb ? rb->transform() : transform();
    ShapeKey key;
    const bool valid = ComputeShape(frame.position(), frame.rotation() * Mathf::Deg2Rad, key);
    if (NeedsRebuild(rb, key, valid))
    {
        // A rebuild is not a departure, so the trigger pairs are not ended here.
        RemoveFromWorld(false);
        if (valid)
            CreateFixture(physics, rb, key);
        return;
    }
    if (fixture_ && layer_ != gameObject().layer())
    {
        // A new layer needs no new geometry. Refilter has Box2D judge the existing contacts again
        // at the next step, and the sleepers are woken so that a body resting on this one can
        // react.
        layer_ = gameObject().layer();
        fixture_->Refilter();
        physics.WakeNeighbours(*fixture_->GetBody());
        if (fixture_->GetBody()->GetType() != b2_staticBody)
            fixture_->GetBody()->SetAwake(true);
    }
    // Catches values edited inside a shared material. Swapping the material itself goes through
    // SetSharedMaterial.
    if (material_ && material_->version() != materialVersion_)
        ApplyMaterial();
}

bool Collider2D::NeedsRebuild(Rigidbody2D* rb, const ShapeKey& key, bool valid) const
{
    if (!fixture_)
        return valid;
    // An invalid shape also answers true, which makes SyncFixture remove the old fixture and build
    // none.
    if (!valid || dirty_ || rb != rigidbody_)
        return true;
    // Compared with the shape the fixture was built from, not the one last computed, so slow drift
    // adds up: at 0.00004 per step the third step reaches 0.00012 and rebuilds.
    return !Near(key.center, shape_.center) || !Near(key.halfSize, shape_.halfSize) ||
           !NearAngle(key.angle, shape_.angle);
}

void Collider2D::CreateFixture(Physics2D& physics, Rigidbody2D* rb, const ShapeKey& key)
{
    b2Body* body = nullptr;
    if (rb)
        body = rb->body();
    else
    {
        EnsureOwnBody(physics);
        body = ownBody_.body;
    }
    // A local shape is enough, as Box2D clones it when the fixture is created.
    b2PolygonShape shape;
    shape.SetAsBox(key.halfSize.x, key.halfSize.y, b2Vec2(key.center.x, key.center.y), key.angle);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0.0f;  // Rigidbody2D sets the mass data itself
    def.friction = material_ ? material_->friction() : 0.4f;
    def.restitution = material_ ? material_->bounciness() : 0.0f;
    def.isSensor = isTrigger_;
    // Leads from the fixture back to this collider, for the contact filter and for
    // Rigidbody2D::DestroyBody.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    rigidbody_ = rb;
    shape_ = key;
    dirty_ = false;
    layer_ = gameObject().layer();
    materialVersion_ = material_ ? material_->version() : 0;
    if (rb)
        rb->ApplyMassData();
    // Sleeping bodies would not notice the new shape.
    if (body->GetType() != b2_staticBody)
        body->SetAwake(true);
    physics.WakeNeighbours(*body);
}

void Collider2D::RemoveFromWorld(bool endPairs)
{
    Physics2D& physics = Physics2D::Instance();
    if (fixture_)
    {
        b2Body* body = fixture_->GetBody();
        // Must come before the fixture is destroyed, since its contacts and bounding boxes are
        // what the neighbours are found by.
        physics.WakeNeighbours(*body);
        if (body->GetType() != b2_staticBody && body->IsEnabled())
            body->SetAwake(true);
        body->DestroyFixture(fixture_);
        fixture_ = nullptr;
        if (rigidbody_)
            rigidbody_->ApplyMassData();
    }
    rigidbody_ = nullptr;
    DestroyOwnBody();
    if (endPairs)
        physics.triggers().RemoveCollider(*this);
}

void Collider2D::ForgetFixture()
{
    // With no fixture recorded, the next SyncFixture builds a new one if the shape is valid and
    // does not touch the old pointer.
    fixture_ = nullptr;
    rigidbody_ = nullptr;
}

void Collider2D::EnsureOwnBody(Physics2D& physics)
{
    if (ownBody_.body)
        return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = b2Vec2(t.position().x, t.position().y);
    def.angle = t.rotation() * Mathf::Deg2Rad;
    // Box2D keeps this address for the body's lifetime. The assignment below resets the link's
    // contents but leaves it in place.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&ownBody_);
    ownBody_ = BodyLink{};
    ownBody_.body = physics.world().CreateBody(&def);
    ownBody_.collider = this;
    // Both snapshots start at the pose the body is created with, so the first pull does not report
    // a teleport.
    ownBody_.MarkInSync(t);
    ownBody_.bodyPosition = {def.position.x, def.position.y};
    ownBody_.bodyAngle = def.angle;
}

void Collider2D::DestroyOwnBody()
{
    if (!ownBody_.body)
        return;
    if (fixture_ && fixture_->GetBody() == ownBody_.body)
        fixture_ = nullptr;
    ownBody_.body->GetWorld()->DestroyBody(ownBody_.body);
    ownBody_.body = nullptr;
}

void Collider2D::ApplyMaterial()
{
    // Recorded even without a fixture, because CreateFixture reads the material's values afresh.
    materialVersion_ = material_ ? material_->version() : 0;
    if (!fixture_)
        return;
    fixture_->SetFriction(material_ ? material_->friction() : 0.4f);
    fixture_->SetRestitution(material_ ? material_->bounciness() : 0.0f);
    // Contacts mix the values once; make the live ones mix again.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_)
        {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

}  // namespace engine
