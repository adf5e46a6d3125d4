/*
 * Drops a fixture pair whose two layers are ignored and leaves other pairs to Box2D's own
 * category, mask and group rules.
 */
#include "engine/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine
{

bool LayerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const auto* a = reinterpret_cast<const Collider2D*>(fixtureA->GetUserData().pointer);
    const auto* b = reinterpret_cast<const Collider2D*>(fixtureB->GetUserData().pointer);
    // A fixture with no collider in its user data skips the layer test.
    if (a && b && layers_.Ignores(a->gameObject().layer(), b->gameObject().layer()))
        return false;
    return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
}

}  // namespace engine
