#pragma once
// An axis-aligned box in its object's space: `size` around `offset`, then
// scaled, rotated and moved by the transform.
#include "engine/physics/Collider2D.h"

namespace engine
{

class BoxCollider2D : public Collider2D
{
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : size_(size) {}

    Vector2 size() const { return size_; }
    void SetSize(Vector2 value);

protected:
    bool ComputeShape(Vector2 bodyPosition, float bodyAngle, ShapeKey& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
