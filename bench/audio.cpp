// Audio per frame and at start-up, at the device rate of 48 kHz, no device
// (the same mixing runs and is dropped):
//   AudioFrame      an engine frame with the game's mixer controller (the
//                   ambience drift and random events as routines) plus the
//                   frame's mix; a jump and a pole sound every half second.
//   AudioMixOnly    the mix alone of the same scene (three ambience loops
//                   and whatever events are still sounding).
//   SoundBankSynth  synthesising the whole sound bank (a start-up cost; the
//                   game scene caches it across reloads).
//   CharacterVoice  one skin's voice, made on first use.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/AllocationCounter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankSynth.h"

namespace
{
using namespace engine;
using game::MainMixerController;

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<game::SoundBank> Bank()
{
    static std::shared_ptr<game::SoundBank> bank = game::SoundBankSynth::Build(kRate);
    return bank;
}

class MixerScene
{
public:
    MixerScene()
    {
        Log::SetEcho(false);
        Engine::Instance().Reset();
        AudioSystem::Instance().Init(true, kRate);
        GameObject& host = GameObject::Create("Main Camera");
        host.AddComponent<MainMixerController>(game::GameMixer::Create(), Bank(), &host);
        for (int i = 0; i < 120; ++i)  // two seconds: routines started, first events played
            Frame(i);
    }
    ~MixerScene()
    {
        Engine::Instance().Reset();
        AudioSystem::Instance().Shutdown();
    }
    void Frame(int n)
    {
        if (n % 30 == 0)
        {
            game::SoundBank& bank = *MainMixerController::SoundBank();
            MainMixerController::Play(bank.DefaultJump.Up, MainMixerController::CatSounds, 1.0f);
            MainMixerController::PlayRandomFromArray(bank.Pole.Piece.Clip,
                                                     MainMixerController::PoleClips, 0.8f);
        }
        Engine::Instance().Frame(kFrame);
        AudioSystem::Instance().Mix(static_cast<float>(kFrame));
    }
};

void BM_AudioFrame(benchmark::State& state)
{
    MixerScene scene;
    int n = 0;
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) scene.Frame(++n);
    state.counters["allocs/frame"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
    state.counters["playbacks"] = static_cast<double>(AudioSystem::Instance().playbackCount());
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond);

void BM_AudioMixOnly(benchmark::State& state)
{
    MixerScene scene;
    const long allocationsBefore = testsupport::allocations;
    for (auto _ : state) AudioSystem::Instance().Mix(static_cast<float>(kFrame));
    state.counters["allocs/frame"] =
        static_cast<double>((testsupport::allocations - allocationsBefore)) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_AudioMixOnly)->Unit(benchmark::kMicrosecond);

void BM_SoundBankSynth(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundBankSynth::Build(kRate));
}
BENCHMARK(BM_SoundBankSynth)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CharacterVoice(benchmark::State& state)
{
    for (auto _ : state)
    {
        game::CharacterVoices::Clear();
        benchmark::DoNotOptimize(game::CharacterVoices::Get(1, kRate));
    }
}
BENCHMARK(BM_CharacterVoice)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
