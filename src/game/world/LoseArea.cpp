/*
 * Keeps a trigger box below the camera's view and turns an entry into a failed run: it puts the
 * game into its fail state, plays the crash sound, then sends analytics a snapshot of poles, shot
 * and player. Each step is skipped on its own when its manager, sound bank or client is absent.
 */
#include "game/world/LoseArea.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/services/ServiceClients.h"
#include "game/world/Ground.h"
#include "game/world/ItemsManager.h"
#include "game/world/Spawner.h"
#include "platform/IAnalytics.h"

namespace game
{

// Two decimals per axis, such as "(1.00, -2.50, 0.00)". snprintf cuts text that would not fit the
// buffer instead of writing past it.
std::string LoseArea::FormatVector(engine::Vector3 v)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string LoseArea::FormatVector(engine::Vector2 v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

// Removes every "(Clone)", not just the first, so a copy of a copy such as "Pole(Clone)(Clone)"
// still reports as "Pole".
std::string LoseArea::TemplateName(const std::string& objectName)
{
    static const std::string clone = "(Clone)";
    std::string name = objectName;
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    return name;
}

void LoseArea::LateUpdate()
{
    FollowView();
}

void LoseArea::FollowView()
{
    engine::Camera* cam = CameraScript::Camera();
    if (!cam)
        return;
    const engine::Vector3 c = cam->transform().position();
    // With the camera at y 0 and a view 10 units high, the box's centre lies at 0 - 5 - 1.5 =
    // -6.5.
    transform().SetPosition(
        {c.x, c.y - CameraScript::CameraSize::Height() * 0.5f - DepthBelowView, 0.0f});
    if (auto* box = GetComponent<engine::BoxCollider2D>())
    {
        const float width = CameraScript::CameraSize::Width() * WidthInViews;
        // The size is written only when the view's width has changed; the box keeps its own
        // height.
        if (box->size().x != width)
            box->SetSize({width, box->size().y});
    }
}

void LoseArea::OnTriggerEnter2D(engine::Collider2D& /*other*/)
{
    if (GameManager* gm = GameManager::Instance())
        gm->GameFailState();
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->FailCrash, MainMixerController::CatSounds, 1.0f);
    SendPlayerFailed();
}

void LoseArea::SendPlayerFailed()
{
    platform::IAnalytics* analytics = ServiceClients::analytics;
    if (!analytics)
        return;
    platform::AnalyticsValues values;
    const Spawner* spawner = GameManager::Spawner();
    // Index 0 is the pole the cat left and 1 the one it aimed for. A pole that does not exist
    // leaves its two keys out, while one without a platform sends an empty size name.
    const auto pole = [&](std::size_t i, const char* sizeKey, const char* posKey)
    {
        if (!spawner || spawner->Grounds().size() <= i)
            return;
        const Ground* g = spawner->Grounds()[i].Get();
        values[sizeKey] = TemplateName(g->platform ? g->platform->name() : std::string());
        values[posKey] = FormatVector(g->transform().position());
    };
    pole(0, "pole_from_size", "pole_from_pos");
    pole(1, "pole_to_size", "pole_to_pos");
    const Cat* cat = GameManager::Cat();
    const Slingshot* slingshot = cat ? cat->Slingshot() : nullptr;
    values["fired_with_force"] =
        FormatVector(slingshot ? slingshot->FiredWithForce : engine::Vector2{});
    // From here on a missing manager gives a neutral value rather than a missing key.
    const ItemsManager* items = GameManager::ItemsManager();
    values["active_item"] = items ? items->LastActive().Name() : std::string("None");
    values["played_games"] = SharedData::PlayedGames();
    const Player* player = GameManager::Player();
    values["current_jump"] = player ? player->JumpNumber() : 0;
    const GameManager* gm = GameManager::Instance();
    values["used_continue"] = gm ? gm->usedContinue : false;
    analytics->SendEngineEvent("Player_failed", values);
}

}  // namespace game
