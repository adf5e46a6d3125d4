#pragma once
// The row of houses: spawned ahead of the view at random spacing from the
// house templates and destroyed well behind it, at most one of each per
// frame in which the camera moved.
#include <vector>

#include "engine/core/Math.h"

namespace engine
{
class GameObject;
}

namespace game
{

class DynamicParallaxLayer
{
public:
    DynamicParallaxLayer() = default;
    DynamicParallaxLayer(engine::GameObject* parent, float scale);

    void Scroll(engine::Vector3 deltaPosition);

    const std::vector<engine::GameObject*>& Objects() const { return objects; }
    float MinDistanceBetween() const { return minDistanceBetween; }
    float MaxDistanceBetween() const { return maxDistanceBetween; }
    float RandomDistance() const { return randomDistance; }
    float Scale() const { return scale; }

private:
    void SpawnDespawnHouses();
    engine::GameObject* SpawnHouse(engine::Vector3 position);

    std::vector<engine::GameObject*> objects;
    float minDistanceBetween = 5.5f;
    float maxDistanceBetween = 0.0f;
    engine::GameObject* parent = nullptr;
    float scale = 0.0f;
    float randomDistance = 0.0f;
};

}  // namespace game
