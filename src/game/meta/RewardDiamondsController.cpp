#include "game/meta/RewardDiamondsController.h"

#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/ui/GemCount.h"

namespace game
{
namespace
{
constexpr int kFlyingOrder = 500;  // in front of everything
constexpr int kRestingOrder = -100;
}  // namespace

engine::Vector2 RewardDiamondsController::RadianToVector2(float radians)
{
    return {std::cos(radians), std::sin(radians)};
}

engine::Vector2 RewardDiamondsController::DegreeToVector2(float degrees, float length)
{
    // 0.017453292 is pi / 180: 90 degrees with length 100 gives about (0, 100).
    return RadianToVector2(degrees * 0.017453292f) * length;
}

void RewardDiamondsController::Start()
{
    CollectDiamonds();
}

void RewardDiamondsController::CollectDiamonds()
{
    Diamonds.clear();
    for (engine::Transform* child : transform().children())
        Diamonds.push_back(&child->gameObject());
}

void RewardDiamondsController::OnDisable()
{
    // StopAnim deletes the saved sum, so it must not be called here with no shower running: a sum
    // still waiting for PayUnfinishedShower would be lost.
    if (running_)
        StopAnim();
}

void RewardDiamondsController::TriggerDiamonds(int amountGiven)
{
    // Before the first frame (the reward taken in the frame the menu opened)
    // the images are not gathered yet.
    if (Diamonds.empty())
        CollectDiamonds();
    running_ = true;
    ShootDiamonds();
    if (ENGINE_CHECK(gainText))
    {
        char text[16];
        std::snprintf(text, sizeof text, "+%d", amountGiven);
        gainText->SetText(text);
        gainText->gameObject().SetActive(true);
    }
    for (int i = 0; i < amountGiven; ++i) IncrementBy[i % Slots] += 1;
    SavePending();
    if (ENGINE_CHECK(RewardBlackOut) && !GameManager::is_in_tutorial)
        RewardBlackOut->SetActive(true);
    SetCounterButtonUsable(false);
}

void RewardDiamondsController::ShootDiamonds()
{
    const engine::Vector2 target =
        ENGINE_CHECK(Target) ? static_cast<engine::Vector2>(Target->transform().position())
                             : engine::Vector2{};
    const float step = 360.0f / static_cast<float>(Diamonds.empty() ? 1 : Diamonds.size());
    float angle = 0.0f;
    for (const engine::Handle<engine::GameObject>& image : Diamonds)
    {
        if (!image)
            continue;
        image->SetActive(true);
        activeDiamonds += 1;
        StartCoroutine(Fly(image.Get(), angle, target));
        angle += step * engine::Random::Range(0.25f, 1.75f);
    }
}

engine::Routine RewardDiamondsController::Fly(engine::GameObject* image, float angle,
                                              engine::Vector2 target)
{
    co_await engine::WaitForSecondsRealtime(engine::Random::Range(0.0f, MaxLaunchDelay));
    SetSortingOrder(*image, kFlyingOrder);
    engine::Vector2 velocity = DegreeToVector2(angle, engine::Random::Range(0.0f, MaxBurstSpeed));
    // Slow enough and there: landed. A burst drawn at almost no speed is not
    // a landing where the image starts; it flies to the counter like the rest.
    while (velocity.magnitude() > LandingSpeed ||
           engine::Vector2::Distance(image->transform().position(), target) > LandingDistance)
    {
        engine::Transform& t = image->transform();
        // SmoothDamp also updates velocity, which the loop's condition reads: the burst is bent
        // towards the target and dies down there.
        const engine::Vector2 p = engine::SmoothDamp(t.position(), target, velocity, SmoothTime,
                                                     MaxSpeed, engine::Time::unscaledDeltaTime());
        t.SetPosition({p.x, p.y, 0.0f});
        co_await engine::NextFrame();
    }
    // Must stay the last step, as the final landing stops all coroutines, this one included.
    Land(*image);
}

void RewardDiamondsController::Land(engine::GameObject& image)
{
    image.SetActive(false);
    // Taken before the decrement. Of 30 images, landing 30 pays nothing, 29 pays slot 14, 28
    // nothing, and so on down to 1, which pays slot 0 before StopAnim runs.
    const int landing = activeDiamonds;
    activeDiamonds -= 1;
    // Every second landing pays a slot: 30 images pay the 15 slots in turn.
    if (landing % 2 == 1)
        PaySlot((landing - 1) / 2);
    if (activeDiamonds == 0)
        StopAnim();
}

void RewardDiamondsController::PaySlot(int slot)
{
    if (slot < 0 || slot >= Slots)
        return;
    if (!Credit(IncrementBy[slot]))
        return;  // stays owed in the saved rest
    if (GemCount* gems = GameManager::GemCount())
        gems->UpdateGemCounter();
    IncrementBy[slot] = 0;
    SavePending();
    // The counter may go while the images fly (a scene's end): they land all the same.
    if (GemShopAnim)
        GemShopAnim->SetTrigger("AddGem");
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.Diamond, MainMixerController::CatSounds, 1.0f);
}

void RewardDiamondsController::StopAnim()
{
    StopAllCoroutines();
    const int left = std::accumulate(IncrementBy.begin(), IncrementBy.end(), 0);
    // Cut short as the scene or the game ends, the player may be gone
    // already: the saved rest then stays owed, and the next start pays it.
    if (left == 0 || Credit(left))
        engine::PlayerPrefs::DeleteKey(PendingKey);
    IncrementBy.fill(0);
    if (GemCount* gems = GameManager::GemCount())
        gems->UpdateGemCounter();
    // Also reached while the scene is torn down: objects going away are left be.
    if (RewardBlackOut && !RewardBlackOut->isDestroyed())
        RewardBlackOut->SetActive(false);
    if (gainText && !gainText->gameObject().isDestroyed())
        gainText->gameObject().SetActive(false);
    SetCounterButtonUsable(true);
    activeDiamonds = 0;
    running_ = false;
    const engine::Vector3 home = transform().position();
    for (const engine::Handle<engine::GameObject>& image : Diamonds)
    {
        if (!image || image->isDestroyed())
            continue;
        image->transform().SetPosition(home);
        SetSortingOrder(*image, kRestingOrder);
        image->SetActive(false);
    }
}

bool RewardDiamondsController::Credit(int diamonds)
{
    Player* player = GameManager::Player();
    if (!player)
        return false;
    player->IncrementDiamondsAmount(diamonds);
    return true;
}

void RewardDiamondsController::SavePending() const
{
    engine::PlayerPrefs::SetInt(PendingKey,
                                std::accumulate(IncrementBy.begin(), IncrementBy.end(), 0));
}

void RewardDiamondsController::PayUnfinishedShower()
{
    const int pending = engine::PlayerPrefs::GetInt(PendingKey, 0);
    if (pending > 0)
    {
        engine::Log::Warning(engine::LogLine()
                             << "Reward: " << pending
                             << " diamonds of a shower the closed game cut short paid now");
        // Through the player when it is there: it keeps its own count.
        if (Player* player = GameManager::Player())
            player->IncrementDiamondsAmount(pending);
        else
            SharedData::SetDiamonds(engine::SaturatingAdd(SharedData::Diamonds(), pending));
        if (GemCount* gems = GameManager::GemCount())
            gems->UpdateGemCounter();
    }
    // Deleted in any case, so the same sum is not credited again at the next start.
    engine::PlayerPrefs::DeleteKey(PendingKey);
}

void RewardDiamondsController::SetCounterButtonUsable(bool usable)
{
    // Also from StopAnim as the scene is torn down, the counter maybe gone first.
    if (!GemShopAnim)
        return;
    if (auto* button = GemShopAnim->GetComponent<engine::Button>())
        button->SetInteractable(usable);
}

void RewardDiamondsController::SetSortingOrder(engine::GameObject& image, int order)
{
    if (auto* canvas = image.GetComponent<engine::Canvas>())
        canvas->SetSortingOrder(order);
}

}  // namespace game
