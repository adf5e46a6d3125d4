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

Vector3 Transform::TransformPoint(Vector3 local) const
{
    const Vector3 s = lossyScale();
    const Vector2 scaled{local.x * s.x, local.y * s.y};
    const Vector2 r = Rotate(scaled, rotation());
    const Vector3 origin = position();
    return {origin.x + r.x, origin.y + r.y, origin.z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Vector3 origin = position();
    const Vector2 d = Rotate(Vector2{world.x - origin.x, world.y - origin.y}, -rotation());
    const Vector3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : 0.0f, s.y != 0 ? d.y / s.y : 0.0f, world.z - origin.z};
}

Vector3 Transform::position() const
{
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world)
{
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const
{
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees)
{
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const
{
    if (!parent_)
        return localScale_;
    const Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector2 Transform::right() const
{
    return Rotate({1, 0}, rotation());
}
Vector2 Transform::up() const
{
    return Rotate({0, 1}, rotation());
}

void Transform::DetachFromParent()
{
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this)))
        return;
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    ++hierarchyVersion_;
    if (newParent)
        newParent->children_.push_back(this);
    if (worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3{1, 1, 1};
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
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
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
        if (Transform* deeper = c->Find(path.substr(slash + 1)))
            return deeper;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const
{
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
