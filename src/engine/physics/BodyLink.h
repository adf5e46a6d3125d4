#pragma once
// What ties one b2Body to the scene: its owner (a Rigidbody2D, or a collider
// that has no rigidbody and so gets a static body of its own) and the pose
// last written to or read from the owner's transform.
#include <cstdint>

#include "engine/core/Math.h"

class b2Body;

namespace engine
{

class Rigidbody2D;
class Collider2D;
class Transform;

struct BodyLink
{
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr;  // set for a collider's own static body
    // The transform's world pose as it read right after our last write.
    Vector2 writtenPosition;
    float writtenRotation = 0.0f;
    // Body pose at our last write, to skip writes when nothing moved.
    Vector2 bodyPosition;
    float bodyAngle = 0.0f;
    // Set when the transform was moved from code in sync pass `movedPass`.
    std::uint64_t movedPass = 0;
    Vector2 movedBy;
    bool movedRigidly = false;  // a pure translation
    // The transform's world pose as the last step began (after any
    // teleport): with the written pose, the two poses a drawn frame lies
    // between.
    Vector2 stepStartPosition;
    float stepStartRotation = 0.0f;

    // Puts the body where the transform is when the transform moved since our
    // last write. Returns true when it teleported.
    bool PullFromTransform(Transform& transform, std::uint64_t pass);
    // True when the transform was moved from code since our last write.
    bool TransformMoved(const Transform& transform) const;
    // Writes the body's pose into the transform (z is kept).
    void PushToTransform(Transform& transform);
    // Records the transform's pose as in sync with the body.
    void MarkInSync(const Transform& transform);
    // Records the pose a step starts from (call once the transform is pulled).
    void MarkStepStart()
    {
        stepStartPosition = writtenPosition;
        stepStartRotation = writtenRotation;
    }
};

}  // namespace engine
