/*
 * Turns the live course into JSON for the state dump. DumpWorld gets the spawner, camera and items
 * manager from GameManager, and the helpers before it each convert one pole, item or queue entry.
 * A null spawner, camera or manager leaves its own section out, while "poles" and "items" are
 * written either way.
 */
#include "game/world/WorldDump.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/world/Ground.h"
#include "game/world/Item.h"
#include "game/world/ItemsManager.h"
#include "game/world/LoseArea.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
nlohmann::json Pole(const Ground& g)
{
    const engine::Vector3 p = g.transform().position();
    const auto* sensor = g.SensorCollider();
    // A sensorWidth of 0 can mean that the pole has no sensor collider, and an empty platform name
    // means that it wears no platform.
    return {{"x", p.x},
            {"y", p.y},
            {"width", g.Width()},
            {"sensorWidth", sensor ? sensor->size().x : 0.0f},
            {"isFirst", g.isFirst},
            {"wasReached", g.WasReached()},
            {"isCloseToDestroy", g.IsCloseToDestroy()},
            {"destructionDeltaTime", g.DestructionDeltaTime()},
            {"platform", g.platform ? LoseArea::TemplateName(g.platform->name()) : std::string()}};
}

// Gives JSON null for a null object or one without an Item component, which the caller drops. An
// inactive item is still described, with "active" false.
nlohmann::json ItemEntry(engine::GameObject* object)
{
    const Item* item = object ? object->GetComponent<Item>() : nullptr;
    if (!item)
        return nullptr;
    const engine::Vector3 p = object->transform().position();
    return {{"kind", item->Kind()},
            {"x", p.x},
            {"y", p.y},
            {"active", object->activeSelf()},
            {"wasReached", item->WasReached()}};
}

const char* QueueName(Spawner::ItemToGenerate entry)
{
    // With no default case, a compiler can warn when a new enumerator is not handled here; until
    // then it would read "None".
    switch (entry)
    {
        case Spawner::ItemToGenerate::Diamond:
            return "Diamond";
        case Spawner::ItemToGenerate::Powerup:
            return "Powerup";
        case Spawner::ItemToGenerate::None:
            break;
    }
    return "None";
}
}  // namespace

// Needs j to be an object or null, since nlohmann throws on string keys for other types. Sections
// already in j under these names are replaced; other keys stay.
void DumpWorld(nlohmann::json& j)
{
    const Spawner* spawner = GameManager::Spawner();
    // Started as explicit arrays because a default json value is null, so an empty course dumps []
    // and not null.
    nlohmann::json poles = nlohmann::json::array();
    nlohmann::json items = nlohmann::json::array();
    if (spawner)
    {
        for (const engine::Handle<Ground>& g : spawner->Grounds()) poles.push_back(Pole(*g));
        // The order is fixed but skipped items close the gap, so look entries up by "kind", not
        // index: without the diamond, doNotDestroyGroundPowerup moves from index 1 to 0.
        for (engine::GameObject* o :
             {spawner->diamond.Get(), spawner->doNotDestroyGroundPowerup.Get(),
              spawner->lessTimeGroundDestruction.Get(), spawner->freezeRotationPowerup.Get(),
              spawner->extendPredictTrajectoryLinePowerup.Get()})
            if (auto entry = ItemEntry(o); !entry.is_null())
                items.push_back(entry);
        nlohmann::json queue = nlohmann::json::array();
        for (Spawner::ItemToGenerate entry : spawner->ItemsToGenerate())
            queue.push_back(QueueName(entry));
        j["spawner"] = {{"polesSpawned", spawner->PolesSpawned()},
                        {"queue", queue},
                        {"maxYforPickup", spawner->MaxYforPickup()}};
    }
    if (const CameraScript* camera = GameManager::CameraScript())
    {
        const engine::Vector3 c = camera->transform().position();
        j["camera"] = {{"x", c.x}, {"y", c.y}, {"isWorking", camera->IsWorking()}};
    }
    j["poles"] = poles;
    j["items"] = items;
    if (const ItemsManager* m = GameManager::ItemsManager())
        j["itemsManager"] = {{"destructionTime", m->StoredDestructionTime()},
                             {"lineFraction", m->PredictTrajectoryLinePointsMultiplier()},
                             {"freezeRotation", m->IsFreezeRotationActive()},
                             {"lastActive", m->LastActive().Name()}};
}

}  // namespace game
