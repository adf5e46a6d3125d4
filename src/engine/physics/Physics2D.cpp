/*
 * Drives the Box2D world from the engine's fixed step and keeps bodies and transforms in
 * agreement. Components register themselves as raw pointers, and each sync pulls moved transforms
 * into bodies, then syncs fixtures, then wakes what the moves affect. Links that teleported are
 * gathered in moved_ for that one sync and compared by pass number, so groups moved as one can
 * stay asleep. After the step, poses go back to the transforms before triggers are processed.
 * Render only shifts what is drawn and leaves body poses alone.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DrawnPoses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine
{

namespace
{

// Relies on the body's user data holding the address of its BodyLink, as Rigidbody2D::CreateBody
// sets it. A null result counts as not moved in MovedTogether.
BodyLink* LinkOf(b2Body* body)
{
    return reinterpret_cast<BodyLink*>(body->GetUserData().pointer);
}

// Both moved in this pass by the same pure translation: their contact holds.
bool MovedTogether(const BodyLink& a, const BodyLink* b)
{
    if (!b || b->movedPass != a.movedPass || !a.movedRigidly || !b->movedRigidly)
        return false;
    // The limit is on the squared length, so shifts may differ by just under 1e-6 units.
    return (a.movedBy - b->movedBy).sqrMagnitude() < 1e-12f;
}

void WakeIfMovable(b2Body* body)
{
    if (body->GetType() != b2_staticBody && body->IsEnabled())
        body->SetAwake(true);
}

// Collects the bodies whose fixtures overlap an AABB (no allocation: the
// visitor decides on the spot).
template <typename Visit>
class OverlapQuery : public b2QueryCallback
{
public:
    OverlapQuery(const b2Body& self, Visit visit) : self_(self), visit_(visit) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        // The body's own fixtures lie inside the queried box too, and must not count as
        // neighbours.
        if (fixture->GetBody() != &self_)
            visit_(fixture->GetBody());
        // Returning false would end the query at the first fixture found.
        return true;
    }

private:
    const b2Body& self_;
    Visit visit_;
};

// Runs one query per shape child, so the same body can be visited several times; a visitor must
// tolerate repeats. The test compares bounding boxes, not exact shapes.
template <typename Visit>
void ForEachOverlapping(b2World& world, b2Body& body, Visit visit)
{
    OverlapQuery<Visit> query(body, visit);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
            world.QueryAABB(&query, f->GetAABB(i));
}

}  // namespace

Physics2D& Physics2D::Instance()
{
    static Physics2D physics;
    return physics;
}

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY)))
{
    // The filter refers to layers_ itself, so later edits to the matrix need no new filter, only a
    // Refilter for contacts that already exist.
    filter_ = std::make_unique<LayerContactFilter>(layers_);
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(true);
    bodies_.reserve(64);
    colliders_.reserve(256);
    moved_.reserve(64);
    Engine::Instance().AddSystem(this);
    alive_ = true;
}

Physics2D::~Physics2D()
{
    // Component destructors that run after this one see the flag and leave the world alone.
    alive_ = false;
    Engine::Instance().RemoveSystem(this);
}

// ---- settings --------------------------------------------------------------

Vector2 Physics2D::gravity()
{
    const b2Vec2 g = Instance().world_->GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 value)
{
    Physics2D& p = Instance();
    p.world_->SetGravity(b2Vec2(value.x, value.y));
    // Box2D does not wake bodies when gravity changes, so a sleeping one would ignore the new
    // value.
    for (b2Body* b = p.world_->GetBodyList(); b; b = b->GetNext()) WakeIfMovable(b);
}

float Physics2D::gravity3DMagnitude()
{
    return Instance().gravity3D_;
}
void Physics2D::SetGravity3DMagnitude(float value)
{
    Instance().gravity3D_ = value;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    Physics2D& p = Instance();
    if (p.layers_.Ignores(layerA, layerB) == ignore)
        return;
    p.layers_.SetIgnore(layerA, layerB, ignore);
    p.Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    return Instance().layers_.Ignores(layerA, layerB);
}

int Physics2D::velocityIterations()
{
    return Instance().velocityIterations_;
}
void Physics2D::SetVelocityIterations(int value)
{
    // Keeps at least one solver iteration: 0 or -3 becomes 1.
    Instance().velocityIterations_ = std::max(1, value);
}
int Physics2D::positionIterations()
{
    return Instance().positionIterations_;
}
void Physics2D::SetPositionIterations(int value)
{
    Instance().positionIterations_ = std::max(1, value);
}

void Physics2D::RestoreDefaults()
{
    SetGravity({0.0f, kDefaultGravityY});
    Physics2D& p = Instance();
    p.gravity3D_ = kDefaultGravity3DMagnitude;
    p.velocityIterations_ = 8;
    p.positionIterations_ = 3;
    p.layers_.Clear();
    p.Refilter();
}

void Physics2D::Refilter()
{
    // Existing contacts are filtered again at the next step; sleeping bodies
    // must wake to fall through what they no longer meet.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    {
        // This also touches the broad-phase proxies, so a pair that is no longer ignored can form
        // a contact without either body moving.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        WakeIfMovable(b);
    }
}

// ---- registry ----------------------------------------------------------------

void Physics2D::Register(Rigidbody2D& body)
{
    // A second registration is harmless; a doubled entry would be pulled and pushed twice per
    // step.
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end())
        bodies_.push_back(&body);
}

void Physics2D::Unregister(Rigidbody2D& body)
{
    std::erase(bodies_, &body);
}

void Physics2D::Register(Collider2D& collider)
{
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider)
{
    std::erase(colliders_, &collider);
}

// ---- the step ------------------------------------------------------------------

void Physics2D::SyncTransforms()
{
    Instance().Sync();
}

void Physics2D::FixedStep()
{
    Sync();
    // Marked after the sync, so a teleport moves the start pose too and is not drawn as a slide
    // from the old place.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body())
            rb->link().MarkStepStart();
    world_->Step(Time::fixedDeltaTime(), velocityIterations_, positionIterations_);
    // Comes before the trigger work, so that reads this step's poses from the transforms.
    PushTransforms();
    triggers_.AfterStep(*world_);
}

void Physics2D::Sync()
{
    // A fresh number per sync keeps moves stamped in an earlier pass from matching those of this
    // one.
    ++pass_;
    moved_.clear();
    PullTransforms();
    // Fixtures after the teleports, so each is built in its body's new frame.
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncFixture(*this);
    // Waking waits for the fixtures, so the overlap query sees the shapes this step will use.
    WakeAfterTeleports();
}

void Physics2D::PullTransforms()
{
    for (Rigidbody2D* rb : bodies_)
        if (rb->body() && rb->link().PullFromTransform(rb->transform(), pass_))
            moved_.push_back(&rb->link());
    for (Collider2D* c : colliders_)
        if (c->hasOwnBody() && c->ownBody().PullFromTransform(c->transform(), pass_))
            moved_.push_back(&c->ownBody());
}

void Physics2D::WakeAfterTeleports()
{
    // Fixtures were synced after the list was filled, so a link whose body is gone by now is
    // skipped.
    for (BodyLink* link : moved_)
        if (link->body)
            WakeAround(*link);
}

void Physics2D::WakeAround(BodyLink& moved)
{
    b2Body& body = *moved.body;
    // A disabled body has no contacts and no broad-phase boxes to query.
    if (!body.IsEnabled())
        return;
    // Stays true only if the body has contacts and everything visited moved along with it. A crate
    // and its platform both shifted by (2, 0) in one pass stay asleep; if the platform stays
    // behind, the crate wakes. A body without contacts is woken, as nothing holds it.
    bool keepsAll = body.GetContactList() != nullptr;
    auto visit = [&](b2Body* other)
    {
        if (MovedTogether(moved, LinkOf(other)))
            return;
        keepsAll = false;
        WakeIfMovable(other);
    };
    // What it left behind, and what it arrived at.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) visit(e->other);
    ForEachOverlapping(*world_, body, visit);
    if (!keepsAll)
        WakeIfMovable(&body);
}

void Physics2D::WakeNeighbours(b2Body& body)
{
    // Callers must run this before they disable or destroy the body, because its contacts vanish
    // with that.
    if (!body.IsEnabled())
        return;
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) WakeIfMovable(e->other);
    ForEachOverlapping(*world_, body, [](b2Body* other) { WakeIfMovable(other); });
}

void Physics2D::Render()
{
    for (Rigidbody2D* rb : bodies_)
    {
        if (!rb->interpolate() || !rb->isActiveAndEnabled())
            continue;
        Transform& t = rb->transform();
        const Vector2 drawn = rb->drawnPosition();
        const float turn = rb->drawnRotation() - t.rotation();
        // The shift is relative to the transform: with the transform at x 4 and the drawn x at
        // 3.5, delta.x is -0.5.
        const Vector2 delta = drawn - Vector2(t.position());
        if (delta != Vector2{} || turn != 0.0f)
            DrawnPoses::Shift(t, Vector3(delta.x, delta.y, 0.0f), turn);
    }
}

void Physics2D::PushTransforms()
{
    for (Rigidbody2D* rb : bodies_)
    {
        b2Body* b = rb->body();
        // Static and disabled bodies are not moved by the step, so they have no new pose to write.
        if (b && b->IsEnabled() && b->GetType() != b2_staticBody)
            rb->link().PushToTransform(rb->transform());
    }
}

}  // namespace engine
