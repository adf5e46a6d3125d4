#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine
{

void BoxCollider2D::SetSize(Vector2 value)
{
    if (value == size_)
        return;
    size_ = value;
    MarkDirty();
}

bool BoxCollider2D::ComputeShape(Vector2 bodyPosition, float bodyAngle, ShapeKey& out) const
{
    // Through world space, so any parenting, scale and rotation between the
    // body and the collider applies. A skewed box stays a rectangle.
    const Transform& t = transform();
    const Vector2 o = offset();
    const Vector2 c = t.TransformPoint(o);
    const Vector2 ex = Vector2(t.TransformPoint(o + Vector2(size_.x * 0.5f, 0.0f))) - c;
    const Vector2 ey = Vector2(t.TransformPoint(o + Vector2(0.0f, size_.y * 0.5f))) - c;
    const float cs = std::cos(-bodyAngle);
    const float sn = std::sin(-bodyAngle);
    const Vector2 d = c - bodyPosition;
    out.center = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    out.halfSize = {ex.magnitude(), ey.magnitude()};
    out.angle = std::atan2(ex.y, ex.x) - bodyAngle;
    return out.halfSize.x > 1e-6f && out.halfSize.y > 1e-6f;
}

}  // namespace engine
