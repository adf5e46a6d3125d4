/*
 * Credits the player as soon as the gem is picked up, then draws its trip to the counter. Apply
 * stores the pick-up point, adds the diamond and plays the sound; once wasReached is set, Update
 * places the gem each frame between that point and the HUD button. AddGem only updates the gem
 * counter, so the amount is not added twice.
 */
#include "game/world/Diamond.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"

namespace game
{

void Diamond::Awake()
{
    Item::Awake();
    // Read after Item::Awake; an animator already assigned to gemAnimator is kept.
    if (!gemAnimator)
        gemAnimator = animator;
}

void Diamond::Apply()
{
    startPos = transform().position();
    if (Player* player = GameManager::Player())
        player->IncrementDiamondsAmount(1);
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->PickUps.Diamond, MainMixerController::CatSounds, 1.0f);
}

void Diamond::AddGem()
{
    if (GemCount* gems = GameManager::GemCount())
        gems->SetScore(true);
}

// Gives the centre of the gem button in world space, or the origin when there is no camera.
engine::Vector3 Diamond::CounterWorldPosition()
{
    engine::Camera* cam = CameraScript::Camera();
    if (!cam)
        return {};
    const GUIController* gui = GameManager::GUIController();
    const engine::GameObject* button = gui ? gui->gemButton.Get() : nullptr;
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (rect)
    {
        const engine::Rect r = rect->screenRect();
        return cam->ScreenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    }
    // Without the HUD (small scenes): the counter's corner of the view.
    return cam->transform().position() + engine::Vector3{CameraScript::CameraSize::Width() * 0.35f,
                                                         CameraScript::CameraSize::Height() * 0.45f,
                                                         0.0f};
}

void Diamond::Update()
{
    if (!wasReached || !gemAnimator)
        return;
    // Worked out again each frame, so the gem still heads for the button while the camera moves.
    engine::Vector3 target = CounterWorldPosition();
    // Keeps the pick-up depth, so only x and y change: at 0.25 the gem is a quarter of the way.
    target.z = startPos.z;
    transform().SetPosition(
        engine::Vector3::Lerp(startPos, target, gemAnimator->GetFloat("NormalizedTime")));
}

}  // namespace game
