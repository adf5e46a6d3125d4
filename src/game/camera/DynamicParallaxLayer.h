#pragma once
// The row of houses: spawned ahead of the view at random spacing from the
// house templates and put away well behind it, at most one of each per
// frame in which the camera moved. The houses come from a pool, filled with
// a copy a frame from the start (the menu's first half second) to as many
// of each template as the row can hold, so a run in play builds none.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"

namespace game
{

class DynamicParallaxLayer
{
public:
    DynamicParallaxLayer() = default;
    DynamicParallaxLayer(engine::GameObject* parent, float scale);

    void Scroll(engine::Vector3 deltaPosition);
    // Builds one more pooled copy while the pool is short; once a frame.
    void FillPool();

    const std::vector<engine::Handle<engine::GameObject>>& Objects() const { return objects; }
    float MinDistanceBetween() const { return minDistanceBetween; }
    float MaxDistanceBetween() const { return maxDistanceBetween; }
    float RandomDistance() const { return randomDistance; }
    float Scale() const { return scale; }

private:
    void SpawnDespawnHouses();
    engine::GameObject* SpawnHouse(engine::Vector3 position);
    void BuildPool();

    std::vector<engine::Handle<engine::GameObject>> objects;
    // One idle copy of each template, the originals the pool copies.
    std::vector<engine::Handle<engine::GameObject>> originals;
    engine::ObjectPool pool;
    std::size_t copiesPerTemplate = 0;
    std::size_t copiesBuilt = 0;
    float minDistanceBetween = 5.5f;
    float maxDistanceBetween = 0.0f;
    engine::Handle<engine::GameObject> parent;
    float scale = 0.0f;
    float randomDistance = 0.0f;
};

}  // namespace game
