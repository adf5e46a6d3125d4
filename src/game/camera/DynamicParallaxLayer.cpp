#include "game/camera/DynamicParallaxLayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraScript.h"
#include "game/camera/House.h"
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
    // Without houses laid out there is no row to scroll.
    if (!parent || parent->transform().childCount() == 0)
        return;
    objects.reserve(16);
    for (engine::Transform* child : parent->transform().children())
        objects.emplace_back(child->gameObject());
    BuildPool();
    const float halfView = CameraScript::CameraSize::Width() * 0.5f;
    const float camX = CameraX();
    engine::Vector3 first = objects[0]->transform().position();
    first.x = engine::Random::Range(camX - halfView, camX + halfView);
    objects[0]->transform().SetPosition(first);
    // One spacing for the whole first row, so the first houses are evenly spaced.
    randomDistance = engine::Random::Range(minDistanceBetween, maxDistanceBetween);
    while (X(objects.back().Get()) - randomDistance * 0.5f <= camX + halfView)
    {
        const engine::Vector3 before = objects.back()->transform().position();
        engine::GameObject* house = SpawnHouse({before.x + randomDistance, before.y, 0.0f});
        if (!house)
            break;
    }
}

// Copies wait inactive under an inactive parking object: one never in play
// has not started, so it makes its Start (and its random choice) when first
// taken, as a new copy would. One original of each template is built now;
// the copies follow, a frame each (FillPool).
void DynamicParallaxLayer::BuildPool()
{
    TemplatesContainer* templates = GameManager::TemplatesContainer();
    if (!templates || templates->houses.empty())
        return;
    engine::Transform* root = parent->transform().parent();
    engine::GameObject& parking = engine::GameObject::Create("HousesPool", root);
    parking.SetActive(false);
    pool.SetParking(&parking.transform());
    originals.clear();
    for (const engine::Prefab& prefab : templates->houses)
        originals.emplace_back(engine::Instantiate(prefab, &parking.transform()));
    // As many copies of each template as the row can hold houses, so that no
    // run of picks builds one: a house at least every minimum spacing, from
    // the spawning edge (a view right of the camera) to the despawning edge
    // (a view and a half left of it, less up to one and a half spacings).
    const float span = 4.0f * CameraScript::CameraSize::Width();
    copiesPerTemplate = static_cast<std::size_t>(std::ceil(span / minDistanceBetween)) + 1;
    copiesBuilt = 0;
    // The row and the parking take houses in turn: room for all of them.
    const std::size_t all = (copiesPerTemplate + 1) * originals.size();
    parent->transform().ReserveChildren(all);
    parking.transform().ReserveChildren(all);
}

void DynamicParallaxLayer::FillPool()
{
    if (copiesBuilt >= copiesPerTemplate * originals.size())
        return;
    pool.AddCopy(*originals[copiesBuilt % originals.size()].Get());
    ++copiesBuilt;
}

engine::GameObject* DynamicParallaxLayer::SpawnHouse(engine::Vector3 position)
{
    if (originals.empty())
        return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(originals.size()));
    engine::GameObject& house =
        pool.Take(*originals[static_cast<std::size_t>(pick)].Get(), &parent->transform());
    // A copy back in play chooses its extras anew at the next start pass.
    if (House* component = house.GetComponent<House>())
        component->Reuse();
    house.transform().SetPosition(position);
    objects.emplace_back(house);
    return &house;
}

void DynamicParallaxLayer::Scroll(engine::Vector3 deltaPosition)
{
    for (const engine::Handle<engine::GameObject>& house : objects)
        house->transform().Translate(deltaPosition * scale);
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
    if (objects.size() > 1 && X(objects.front().Get()) + randomDistance <
                                  camX - 1.5f * viewWidth - 0.5f * maxDistanceBetween)
    {
        // The scene's first house is not the pool's: Give destroys it.
        engine::GameObject* oldest = objects.front().Get();
        objects.erase(objects.begin());
        pool.Give(*oldest);
    }
}

}  // namespace game
