/*
 * Copies a pose between a Box2D body and a Transform in either direction, and only when the source
 * side has changed. Two snapshots decide that, the transform's pose and the body's pose as last
 * seen. Each copy refreshes both, so a pose just pushed is not pulled back as a move from code.
 */
#include "engine/physics/BodyLink.h"

#include <box2d/b2_body.h>

#include "engine/core/Transform.h"

namespace engine
{

bool BodyLink::PullFromTransform(Transform& transform, std::uint64_t pass)
{
    const Vector2 position = transform.position();
    const float rotation = transform.rotation();
    if (position == writtenPosition && rotation == writtenRotation)
        return false;
    movedPass = pass;
    movedBy = position - writtenPosition;
    movedRigidly = rotation == writtenRotation;
    body->SetTransform(b2Vec2(position.x, position.y), rotation * Mathf::Deg2Rad);
    writtenPosition = position;
    writtenRotation = rotation;
    bodyPosition = position;
    bodyAngle = body->GetAngle();
    return true;
}

bool BodyLink::TransformMoved(const Transform& transform) const
{
    return Vector2(transform.position()) != writtenPosition ||
           transform.rotation() != writtenRotation;
}

void BodyLink::PushToTransform(Transform& transform)
{
    const b2Vec2 p = body->GetPosition();
    const float angle = body->GetAngle();
    if (p.x == bodyPosition.x && p.y == bodyPosition.y && angle == bodyAngle)
        return;
    bodyPosition = {p.x, p.y};
    bodyAngle = angle;
    transform.SetPosition(Vector3(p.x, p.y, transform.position().z));
    transform.SetRotation(angle * Mathf::Rad2Deg);
    // Reads back what the transform now reports, because rounding in its setters would otherwise
    // look like a move to the exact comparisons above.
    MarkInSync(transform);
}

void BodyLink::MarkInSync(const Transform& transform)
{
    writtenPosition = transform.position();
    writtenRotation = transform.rotation();
}

}  // namespace engine
