/*
 * Each step runs Collect, Diff and Deliver in that order: touching sensor contacts become an
 * id-sorted list in scratch_, a merge against touching_ queues events, and the queue is sent to
 * the components. touching_ outlives the step, and its live and entered flags decide whether a
 * pair is owed an enter, a stay or an exit. RemoveCollider and Forget edit the same lists outside
 * that sequence, and RemoveCollider may run inside a callback.
 */
#include "engine/physics/TriggerTracker.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine
{

TriggerTracker::TriggerTracker()
{
    touching_.reserve(128);
    scratch_.reserve(128);
    events_.reserve(256);
}

void TriggerTracker::Clear()
{
    touching_.clear();
    scratch_.clear();
    events_.clear();
}

// The lower id goes first, so ids 7 and 3 give (3, 7) whichever fixture Box2D lists as A, and the
// pair matches itself across steps.
TriggerTracker::Pair TriggerTracker::MakePair(Collider2D* x, Collider2D* y)
{
    if (y->id() < x->id())
        std::swap(x, y);
    return {x, y, x->id(), y->id(), true, false};
}

void TriggerTracker::AfterStep(b2World& world)
{
    Collect(world);
    Diff();
    Deliver();
}

void TriggerTracker::Collect(b2World& world)
{
    scratch_.clear();
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
    {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // Box2D also lists contacts whose bounding boxes overlap while the shapes do not touch.
        // One sensor of the two is enough.
        if (!c->IsTouching() || !(fa->IsSensor() || fb->IsSensor()))
            continue;
        auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
        if (a && b)
            scratch_.push_back(MakePair(a, b));
    }
    // Diff's merge needs this order, and so does FindLive's binary search once the list has become
    // touching_.
    std::sort(scratch_.begin(), scratch_.end());
}

void TriggerTracker::Diff()
{
    // Both lists are sorted by id: one merge gives enters, stays and exits.
    std::size_t i = 0;
    std::size_t j = 0;
    // With (1,2), (3,4) before and (3,4), (5,6) now, (1,2) exits, (3,4) stays and (5,6) enters.
    while (i < touching_.size() || j < scratch_.size())
    {
        if (j == scratch_.size() || (i < touching_.size() && touching_[i] < scratch_[j]))
        {
            const Pair& gone = touching_[i++];
            if (gone.live && gone.entered)
                events_.push_back({gone, Kind::Exit});
        }
        else if (i == touching_.size() || scratch_[j] < touching_[i])
        {
            events_.push_back({scratch_[j++], Kind::Enter});
        }
        else
        {
            Pair& kept = scratch_[j++];
            const Pair& was = touching_[i++];
            // Collect builds every pair with entered false; without this carry-over a lasting
            // contact would enter again each step.
            kept.entered = was.live && was.entered;
            events_.push_back({kept, kept.entered ? Kind::Stay : Kind::Enter});
        }
    }
    touching_.swap(scratch_);
}

void TriggerTracker::RemoveCollider(const Collider2D& collider)
{
    for (Pair& p : touching_)
        if (p.live && (p.a == &collider || p.b == &collider))
        {
            // Marked rather than erased: touching_ stays sorted for FindLive, and Deliver drops
            // dead pairs after its loop.
            p.live = false;
            if (p.entered)
                events_.push_back({p, Kind::Exit});
        }
    // During delivery the running loop reaches the new exit by itself; a nested Deliver would
    // start again at index 0 and resend events.
    if (!delivering_)
        Deliver();
}

void TriggerTracker::Forget(const Collider2D& collider)
{
    auto involves = [&collider](const Pair& p) { return p.a == &collider || p.b == &collider; };
    // Both lists hold raw pointers to the collider, so queued exits must go as well as pairs.
    touching_.erase(std::remove_if(touching_.begin(), touching_.end(), involves), touching_.end());
    events_.erase(std::remove_if(events_.begin(), events_.end(),
                                 [&](const Event& e) { return involves(e.pair); }),
                  events_.end());
}

TriggerTracker::Pair* TriggerTracker::FindLive(const Pair& pair)
{
    // lower_bound may land on the next larger pair, hence the SameAs test.
    auto it = std::lower_bound(touching_.begin(), touching_.end(), pair);
    return it != touching_.end() && it->SameAs(pair) && it->live ? &*it : nullptr;
}

void TriggerTracker::Deliver()
{
    delivering_ = true;
    // Callbacks may append exits; the index loop picks them up. An enter or
    // stay whose pair an earlier callback ended is dropped.
    for (std::size_t i = 0; i < events_.size(); ++i)
    {
        // A copy, because a callback that appends an exit may reallocate events_.
        const Event e = events_[i];
        if (e.kind != Kind::Exit)
        {
            Pair* live = FindLive(e.pair);
            if (!live)
                continue;
            // Set before Send, so a callback that removes the collider during its own enter still
            // gets the exit queued.
            live->entered = true;
        }
        Send(e);
    }
    events_.clear();
    touching_.erase(
        std::remove_if(touching_.begin(), touching_.end(), [](const Pair& p) { return !p.live; }),
        touching_.end());
    delivering_ = false;
}

void TriggerTracker::Send(const Event& e)
{
    // The collider's object, then its rigidbody's object when that differs.
    GameObject* targets[4] = {&e.pair.a->gameObject(), nullptr, &e.pair.b->gameObject(), nullptr};
    // A rigidbody on the collider's own object adds no second target, or that object would hear
    // each event twice.
    if (Rigidbody2D* rb = e.pair.a->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    if (Rigidbody2D* rb = e.pair.b->attachedRigidbody(); rb && &rb->gameObject() != targets[2])
        targets[3] = &rb->gameObject();
    // Slots 0 and 1 are a's side and receive b; slots 2 and 3 receive a.
    for (int k = 0; k < 4; ++k)
        if (targets[k])
            SendTo(*targets[k], e.kind, k < 2 ? *e.pair.b : *e.pair.a);
}

void TriggerTracker::SendTo(GameObject& target, Kind kind, Collider2D& other)
{
    // Tested per target, since an earlier callback may have switched this one off; an inactive
    // object misses even its exit.
    if (target.isDestroyed() || !target.activeInHierarchy())
        return;
    const auto& components = target.components();
    // Index loop: a callback may add components to its own object.
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        Component& c = *components[i];
        if (c.isDestroyed())
            continue;
        switch (kind)
        {
            case Kind::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case Kind::Stay:
                c.OnTriggerStay2D(other);
                break;
            case Kind::Exit:
                c.OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace engine
