/*
 * Keeps a tree of transforms whose world values are computed on demand. A local change marks the
 * transform and what lies below it stale; the next world read runs RefreshWorld, which brings the
 * parents up to date first and then combines their values with the local ones. World setters
 * convert into the parent's space and store local values, so the kept world values can always be
 * rebuilt from those.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine
{
namespace
{
Vector2 Rotate(Vector2 v, float degrees)
{
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// ---- world values, kept between changes ----------------------------------

void Transform::MarkSubtreeStale()
{
    // A child that is already stale ends the walk there. That holds because refreshing a child
    // refreshes its parents first, so nothing fresh sits below a stale transform.
    worldStale_ = true;
    for (Transform* child : children_) child->MarkWorldStale();
}

// The same arithmetic, in the same order, as a walk up the parents each
// time: kept values are bit for bit what that walk gives.
void Transform::RefreshWorld() const
{
    if (!worldStale_)
        return;
    if (parent_)
    {
        parent_->RefreshWorld();
        const Vector3 p = parent_->worldScale_;
        worldScale_ = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        // The parent is fresh by now, so the refresh inside TransformPoint returns at once.
        worldPosition_ = parent_->TransformPoint(localPosition_);
    }
    else
    {
        worldScale_ = localScale_;
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    const float r = worldRotation_ * Mathf::Deg2Rad;
    worldCos_ = std::cos(r);
    worldSin_ = std::sin(r);
    worldStale_ = false;
}

Vector2 Transform::RotateByWorld(Vector2 v) const
{
    RefreshWorld();
    return {v.x * worldCos_ - v.y * worldSin_, v.x * worldSin_ + v.y * worldCos_};
}

// Scales, rotates, then moves; z is only moved. With the origin at (10, 0), scale 2 and rotation
// 90, local (3, 0) becomes (6, 0), then (0, 6), then (10, 6).
Vector3 Transform::TransformPoint(Vector3 local) const
{
    RefreshWorld();
    const Vector3 s = worldScale_;
    const Vector2 scaled{local.x * s.x, local.y * s.y};
    const Vector2 r = RotateByWorld(scaled);
    const Vector3 origin = worldPosition_;
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z};
}

// Undoes TransformPoint in reverse order: move, rotate back, divide by the scale. An axis with
// zero scale has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Vector3 origin = position();
    const Vector2 d = Rotate(Vector2{world.x - origin.x, world.y - origin.y}, -rotation());
    const Vector3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : 0.0f, s.y != 0 ? d.y / s.y : 0.0f, world.z - origin.z};
}

Vector3 Transform::position() const
{
    RefreshWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 world)
{
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const
{
    RefreshWorld();
    return worldRotation_;
}

void Transform::SetRotation(float worldDegrees)
{
    SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const
{
    RefreshWorld();
    return worldScale_;
}

Vector2 Transform::right() const
{
    return RotateByWorld({1, 0});
}
Vector2 Transform::up() const
{
    return RotateByWorld({0, 1});
}

void Transform::DetachFromParent()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkWorldStale();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // A parent from this transform's own subtree would close a loop, and the walks up the parents
    // would never end.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    // Read before detaching, while the old parent still counts.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    // DetachFromParent marks nothing for a transform that had no parent, so the subtree is marked
    // here in either case.
    MarkSubtreeStale();
    ++hierarchyVersion_;
    if (newParent)
        newParent->children_.push_back(this);
    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
        // Written without marking: the calls above read world values of the new parent only, so
        // this transform is still stale from the marking above.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                       ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                       ps.z != 0 ? worldScale.z / ps.z : 0.0f};
    }
    gameObject_->OnParentChanged();
}

int Transform::GetSiblingIndex() const
{
    if (!parent_)
        return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index counts the other siblings: among three children, 3
    // becomes 2, the last place. SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ++GameObject::treeVersion_;
}

void Transform::SetAsLastSibling()
{
    if (parent_)
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(const std::string& path) const
{
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_)
    {
        if (c->gameObject().name() != head || c->gameObject().isDestroyed())
            continue;
        if (slash == std::string::npos)
            return c;
        // When the rest of the path fails below this child, the loop goes on, so a later sibling
        // of the same name can still match.
        if (Transform* deeper = c->Find(path.substr(slash + 1)))
            return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const
{
    // Starts at this transform itself, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other)
            return true;
    return false;
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
