#pragma once
// Which pairs of layers meet. Plugged into Box2D as its contact filter, so a
// pair of ignored layers never makes a contact, trigger or not.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

namespace engine
{

class LayerCollisionMatrix : public b2ContactFilter
{
public:
    static constexpr int kLayerCount = 32;

    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    void Clear();

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

private:
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    std::uint32_t ignored_[kLayerCount] = {};
};

}  // namespace engine
