#pragma once
// Box2D's contact filter over the layer matrix. Box2D's own header stays
// here, out of Physics2D.h, so code that uses the engine's physics never
// sees Box2D: include this from the engine's sources only.
#include <box2d/b2_world_callbacks.h>

namespace engine
{

class LayerCollisionMatrix;

class LayerContactFilter : public b2ContactFilter
{
public:
    explicit LayerContactFilter(const LayerCollisionMatrix& layers) : layers_(layers) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    const LayerCollisionMatrix& layers_;
};

}  // namespace engine
