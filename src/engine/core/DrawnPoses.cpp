/*
 * Keeps a small list of transforms to be drawn away from their real pose for one frame. Shift and
 * Follow add entries during the frame, Apply saves each local pose and moves the transform, and
 * Restore writes the saved poses back. The entries outlive Restore, so several Apply and Restore
 * pairs in a frame draw the same shifts; Clear or a new frame count drops them.
 */
#include "engine/core/DrawnPoses.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine
{

std::array<DrawnPoses::Entry, DrawnPoses::kCapacity> DrawnPoses::entries_{};

void DrawnPoses::ForgetEarlierFrames()
{
    if (frame_ == Time::frameCount())
        return;
    frame_ = Time::frameCount();
    count_ = 0;
}

DrawnPoses::Entry* DrawnPoses::Find(const Transform& transform)
{
    for (std::size_t i = 0; i < count_; ++i)
        if (entries_[i].transform == &transform)
            return &entries_[i];
    return nullptr;
}

DrawnPoses::Entry* DrawnPoses::Add(Transform& transform)
{
    ForgetEarlierFrames();
    if (applied_)
        return nullptr;  // mid-draw: the pose on screen is already fixed
    // One entry per transform: a second Shift in the frame replaces the first instead of adding to
    // it.
    if (Entry* e = Find(transform))
        return e;
    if (count_ == kCapacity)
    {
        static bool told = false;
        if (!told)
            Log::Warning("DrawnPoses: more shifted transforms than room; the rest draw unshifted");
        told = true;
        return nullptr;
    }
    Entry& e = entries_[count_++];
    // Slots are used again each frame, so an old leader or angle must not stay behind.
    e = Entry{};
    e.transform = &transform;
    return &e;
}

void DrawnPoses::Shift(Transform& transform, Vector3 delta, float degrees)
{
    if (Entry* e = Add(transform))
    {
        e->delta = delta;
        e->degrees = degrees;
    }
}

void DrawnPoses::Follow(Transform& follower, const Transform& leader, Vector3 scale)
{
    if (Entry* e = Add(follower))
    {
        e->leader = &leader;
        e->scale = scale;
    }
}

Vector3 DrawnPoses::ShiftOf(const Transform& transform)
{
    ForgetEarlierFrames();
    const Entry* e = Find(transform);
    return e ? e->delta : Vector3{};
}

void DrawnPoses::ResolveFollowers()
{
    for (std::size_t i = 0; i < count_; ++i)
    {
        Entry& e = entries_[i];
        if (!e.leader)
            continue;
        // A leader without an entry gives zero. A leader shifted by (0.2, 0.1, 0) with scale (0.5,
        // 0, 1) moves its follower by (0.1, 0, 0).
        const Vector3 d = ShiftOf(*e.leader);
        e.delta = {d.x * e.scale.x, d.y * e.scale.y, d.z * e.scale.z};
    }
}

void DrawnPoses::Apply()
{
    ForgetEarlierFrames();
    if (applied_)
        return;
    ResolveFollowers();
    applied_ = true;
    for (std::size_t i = 0; i < count_; ++i)
    {
        Entry& e = entries_[i];
        Transform& t = *e.transform;
        e.applied = e.delta != Vector3{} || e.degrees != 0.0f;
        if (!e.applied)
            continue;  // no pose to change, no world values to recompute
        // Saved rather than worked out later: subtracting the shift again could leave rounding
        // errors in the pose.
        e.savedPosition = t.localPosition();
        e.savedRotation = t.localRotation();
        if (e.degrees != 0.0f)
            t.SetRotation(t.rotation() + e.degrees);
        t.SetPosition(t.position() + e.delta);
    }
}

void DrawnPoses::Restore()
{
    if (!applied_)
        return;
    applied_ = false;
    // Backwards: a transform under another shifted one gets back the local
    // pose it had before either moved.
    for (std::size_t i = count_; i-- > 0;)
    {
        Entry& e = entries_[i];
        if (!e.applied)
            continue;
        e.transform->SetLocalRotation(e.savedRotation);
        e.transform->SetLocalPosition(e.savedPosition);
    }
}

void DrawnPoses::Clear()
{
    // The saved poses live in the entries, so they must be put back before the list is emptied.
    Restore();
    count_ = 0;
}

}  // namespace engine
