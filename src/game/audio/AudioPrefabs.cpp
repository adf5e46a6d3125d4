/*
 * Prepares the sound bank and attaches the mixer controller that plays from it. Every request for
 * the bank goes through Cache, which on first use, or after a sample rate change, tries the copy
 * on disk and otherwise starts an empty bank. RunStagesUpTo fills that bank stage by stage and
 * stores it once complete. BuildAudio runs whatever stages are left, so the controller gets a full
 * bank even if the staged calls were skipped.
 */
#include "game/audio/AudioPrefabs.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankCache.h"
#include "game/audio/SoundBankSynth.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"

namespace game
{
namespace
{
// Synthesising the bank takes about a third of a second in all. It is kept
// for the process, so the trip back to the menu (a scene reload) reuses it,
// and in the user's cache, so the next launch reads it back instead.
struct BankCache
{
    // The sample rate the bank was made for; 0 means nothing has been loaded yet.
    int rate = 0;
    std::shared_ptr<SoundBank> bank;
    std::vector<SoundBankSynth::Stage> stages;
    // Number of stages already run, and so the index of the next one; equal to stages.size() when
    // the bank is complete.
    std::size_t done = 0;
};

long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

// Returns null when there is no cache path, and Cache then falls back to making the bank. The
// outcome of a load is logged, with the time it took or the reason the copy was refused.
std::shared_ptr<SoundBank> ReadKeptBank(int rate)
{
    const std::string path = SoundBankCache::PathFor(rate);
    if (path.empty())
        return nullptr;
    const auto start = std::chrono::steady_clock::now();
    SoundBankCache::Result result = SoundBankCache::Result::Missing;
    std::string why;
    std::shared_ptr<SoundBank> bank = SoundBankCache::Load(path, rate, result, why);
    switch (result)
    {
        case SoundBankCache::Result::Read:
            engine::Log::Info("Sound bank: read from the cache in " +
                              std::to_string(MillisecondsSince(start)) + " ms");
            break;
        case SoundBankCache::Result::Missing:
            engine::Log::Info("Sound bank: none kept yet; making it");
            break;
        case SoundBankCache::Result::OtherVersion:
            engine::Log::Info("Sound bank: the kept copy is " + why + "; making it again");
            break;
        case SoundBankCache::Result::Damaged:
            engine::Log::Warning("Sound bank: the kept copy " + path + " is damaged (" + why +
                                 "); making it again");
            break;
    }
    return bank;
}

void KeepBank(const SoundBank& bank, int rate)
{
    const std::string path = SoundBankCache::PathFor(rate);
    if (path.empty())
        return;
    std::string error;
    if (SoundBankCache::Save(path, bank, rate, error))
        engine::Log::Info("Sound bank: made and kept in " + path);
    else
        engine::Log::Warning("Sound bank: cannot keep it in " + path + ": " + error);
}

BankCache& ProcessBank()
{
    static BankCache cache;
    return cache;
}

BankCache& Cache()
{
    BankCache& cache = ProcessBank();
    const int rate = engine::AudioSystem::Instance().sampleRate();
    // A bank is tied to its sample rate, so a changed rate replaces it. Controllers holding the
    // old bank keep it alive through their shared_ptr.
    if (cache.rate != rate || !cache.bank)
    {
        cache.rate = rate;
        cache.stages = SoundBankSynth::Stages(rate);
        cache.bank = ReadKeptBank(rate);
        // A bank read back has nothing left to make.
        cache.done = cache.bank ? cache.stages.size() : 0;
        if (!cache.bank)
            cache.bank = std::make_shared<SoundBank>();
    }
    return cache;
}

// Runs stages in order until `count` are done: with 2 done and a count of 4, stages 2 and 3 run. A
// bank that is already complete returns early, so KeepBank is reached only by the call that runs
// the last stage, and a bank read from disk is not written back.
void RunStagesUpTo(std::size_t count)
{
    BankCache& cache = Cache();
    const std::size_t all = cache.stages.size();
    if (cache.done >= all)
        return;
    while (cache.done < count && cache.done < all) cache.stages[cache.done++](*cache.bank);
    if (cache.done == all)
        KeepBank(*cache.bank, cache.rate);
}

// Without a GameManager the game counts as not paused.
bool GamePaused()
{
    return GameManager::Instance() && GameManager::State() == GameState::Paused;
}
}  // namespace

void ForgetSoundBank()
{
    ProcessBank() = BankCache{};
}

int SoundBankStageCount()
{
    // Asks for the stage list directly, as Cache would need the audio system and might read the
    // disk. The rate of 1 is arbitrary: this relies on the number of stages being the same at
    // every rate.
    return static_cast<int>(SoundBankSynth::Stages(1).size());
}

void BuildSoundBankStage(SceneRefs& /*refs*/, int stage)
{
    // Stages count from 0, so stage 3 asks for four done; earlier ones that were skipped are made
    // as well.
    RunStagesUpTo(static_cast<std::size_t>(stage) + 1);
}

void BuildAudio(SceneRefs& refs)
{
    RunStagesUpTo(Cache().stages.size());
    // Set before the controller exists, so its coroutines see the real pause state from their
    // first check.
    MainMixerController::SetPausedReader(&GamePaused);
    if (!WIRING_NEED(refs.mainCamera))
        return;
    refs.mainCamera->AddComponent<MainMixerController>(GameMixer::Create(), Cache().bank,
                                                       refs.mainCamera);
}

}  // namespace game
