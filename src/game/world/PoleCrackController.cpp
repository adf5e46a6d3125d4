/*
 * Turns animation events into sounds from the mixer's bank, each played only while the pole stands
 * right of the view's left edge. Without a bank or a camera nothing sounds.
 */
#include "game/world/PoleCrackController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"

namespace game
{

bool PoleCrackController::IsInView() const
{
    engine::Camera* cam = CameraScript::Camera();
    if (!cam)
        return false;
    const float leftEdge = cam->transform().position().x - CameraScript::CameraSize::Width() * 0.5f;
    return transform().position().x > leftEdge;
}

void PoleCrackController::PlayCrack(int crackNum)
{
    SoundBank* bank = MainMixerController::SoundBank();
    if (!bank || bank->Pole.Piece.Clip.empty())
        return;
    const auto& clips = bank->Pole.Piece.Clip;
    // With randomize set, the index passed in gives way to a drawn one that is in range by
    // construction. With it off, index 2 and only two clips ends in silence at the check below.
    if (randomize)
        crackNum = engine::Random::Range(0, static_cast<int>(clips.size()));
    if (crackNum < 0 || crackNum >= static_cast<int>(clips.size()) || !IsInView())
        return;
    MainMixerController::Play(clips[static_cast<std::size_t>(crackNum)],
                              MainMixerController::PoleClips, 1.0f);
}

void PoleCrackController::PlayFall()
{
    SoundBank* bank = MainMixerController::SoundBank();
    if (bank && IsInView())
        MainMixerController::Play(bank->Pole.Fall, MainMixerController::PoleClips, 1.0f);
}

}  // namespace game
