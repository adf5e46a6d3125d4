#include "game/camera/DynamicParallaxLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraScript.h"
#include "game/camera/ParallaxPositions.h"
#include "game/core/GameManager.h"
#include "game/core/TemplatesContainer.h"

namespace game
{

using parallax::CameraX;
using parallax::X;

DynamicParallaxLayer::DynamicParallaxLayer(engine::GameObject* parent_, float scale_)
    : maxDistanceBetween(CameraScript::CameraSize::Width()), parent(parent_), scale(scale_)
{
    if (!parent || parent->transform().childCount() == 0)
        return;
    for (engine::Transform* child : parent->transform().children())
        objects.push_back(&child->gameObject());
    const float halfView = CameraScript::CameraSize::Width() * 0.5f;
    const float camX = CameraX();
    engine::Vector3 first = objects[0]->transform().position();
    first.x = engine::Random::Range(camX - halfView, camX + halfView);
    objects[0]->transform().SetPosition(first);
    // One spacing for the whole first row, so the first houses are evenly spaced.
    randomDistance = engine::Random::Range(minDistanceBetween, maxDistanceBetween);
    while (X(objects.back()) - randomDistance * 0.5f <= camX + halfView)
    {
        const engine::Vector3 before = objects.back()->transform().position();
        engine::GameObject* house = SpawnHouse({before.x + randomDistance, before.y, 0.0f});
        if (!house)
            break;
    }
}

engine::GameObject* DynamicParallaxLayer::SpawnHouse(engine::Vector3 position)
{
    TemplatesContainer* templates = GameManager::TemplatesContainer();
    if (!templates || templates->houses.empty())
        return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(templates->houses.size()));
    engine::GameObject& house = engine::Instantiate(
        templates->houses[static_cast<std::size_t>(pick)], &parent->transform());
    house.transform().SetPosition(position);
    objects.push_back(&house);
    return &house;
}

void DynamicParallaxLayer::Scroll(engine::Vector3 deltaPosition)
{
    for (engine::GameObject* house : objects) house->transform().Translate(deltaPosition * scale);
    SpawnDespawnHouses();
}

void DynamicParallaxLayer::SpawnDespawnHouses()
{
    if (objects.empty())
        return;
    randomDistance = engine::Random::Range(minDistanceBetween, maxDistanceBetween);
    const float viewWidth = CameraScript::CameraSize::Width();
    const float camX = CameraX();
    const engine::Vector3 last = objects.back()->transform().position();
    if (last.x + randomDistance < camX + viewWidth)
        SpawnHouse({last.x + randomDistance, last.y, last.z});
    if (objects.size() > 1 &&
        X(objects.front()) + randomDistance < camX - 1.5f * viewWidth - 0.5f * maxDistanceBetween)
    {
        engine::Destroy(*objects.front());
        objects.erase(objects.begin());
    }
}

}  // namespace game
