#include "game/audio/AudioPrefabs.h"

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankSynth.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"

namespace game
{
namespace
{
// Synthesising the bank takes about a third of a second in all; it is kept
// for the process, so the trip back to the menu (a scene reload) reuses it.
struct BankCache
{
    int rate = 0;
    std::shared_ptr<SoundBank> bank;
    std::vector<SoundBankSynth::Stage> stages;
    std::size_t done = 0;
};

BankCache& Cache()
{
    static BankCache cache;
    const int rate = engine::AudioSystem::Instance().sampleRate();
    if (cache.rate != rate || !cache.bank)
    {
        cache.rate = rate;
        cache.bank = std::make_shared<SoundBank>();
        cache.stages = SoundBankSynth::Stages(rate);
        cache.done = 0;
    }
    return cache;
}

void RunStagesUpTo(std::size_t count)
{
    BankCache& cache = Cache();
    while (cache.done < count && cache.done < cache.stages.size())
        cache.stages[cache.done++](*cache.bank);
}

bool GamePaused()
{
    return GameManager::Instance() && GameManager::State() == GameState::Paused;
}
}  // namespace

int SoundBankStageCount()
{
    return static_cast<int>(SoundBankSynth::Stages(1).size());
}

void BuildSoundBankStage(SceneRefs& /*refs*/, int stage)
{
    RunStagesUpTo(static_cast<std::size_t>(stage) + 1);
}

void BuildAudio(SceneRefs& refs)
{
    RunStagesUpTo(Cache().stages.size());
    MainMixerController::SetPausedReader(&GamePaused);
    if (!WIRING_NEED(refs.mainCamera))
        return;
    refs.mainCamera->AddComponent<MainMixerController>(GameMixer::Create(), Cache().bank,
                                                       refs.mainCamera);
}

}  // namespace game
