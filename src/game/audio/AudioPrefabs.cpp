#include "game/audio/AudioPrefabs.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankSynth.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneRefs.h"

namespace game
{
namespace
{
// Synthesising the bank takes a noticeable moment; a scene reload (the trip
// back to the menu) reuses it.
std::shared_ptr<SoundBank> CachedBank(int rate)
{
    static std::shared_ptr<SoundBank> bank;
    static int bankRate = 0;
    if (!bank || bankRate != rate)
    {
        bank = SoundBankSynth::Build(rate);
        bankRate = rate;
    }
    return bank;
}

bool GamePaused() { return GameManager::Instance() && GameManager::State() == GameState::Paused; }
}  // namespace

void BuildAudio(SceneRefs& refs)
{
    MainMixerController::SetPausedReader(&GamePaused);
    const int rate = engine::AudioSystem::Instance().sampleRate();
    refs.mainCamera->AddComponent<MainMixerController>(GameMixer::Create(), CachedBank(rate), refs.mainCamera);
}

}  // namespace game
