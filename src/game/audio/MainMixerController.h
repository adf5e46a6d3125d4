#pragma once
// All game sound goes through here: one mixer, four groups of pre-made
// sources, the drifting ambience loops and the random ambient events.
// Gameplay and screens call the static Play / PlayRandomFromArray.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SourcesGroup.h"

namespace game
{

class MainMixerController : public engine::Component
{
public:
    using SourcesGroup = game::SourcesGroup;

    // One segment of a continuous loop's volume drift.
    struct OscilationValues
    {
        float startVol = 0.0f;
        float volToReach = 0.0f;
        float timeToReach = 0.0f;
        float currentTime = 0.0f;
    };

    static constexpr int kCatSoundsSize = 8;
    static constexpr int kAmbientEventsSize = 8;
    static constexpr int kPoleClipsSize = 6;
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kUnmutedDb = 0.0f;
    // The master limiter's ceiling and release: the loudest moments of play
    // (a landing, a crack and a pick-up over the ambience) peak just below
    // -1 dBFS, after 16-bit rounding too, instead of clipping.
    static constexpr float kMasterCeilingDb = -1.2f;
    static constexpr float kMasterReleaseSeconds = 0.12f;

    // The sources are created on `sourcesHost` (the main camera's object in
    // the game scene); null means this component's own object.
    MainMixerController(engine::AudioMixerPtr mixer, std::shared_ptr<game::SoundBank> bank,
                        engine::GameObject* sourcesHost = nullptr);

    engine::AudioMixerPtr mainMixer;
    std::shared_ptr<game::SoundBank> soundBank;

    static SourcesGroup CatSounds;
    static SourcesGroup ContinousAmbient;
    static SourcesGroup AmbientEvents;
    static SourcesGroup PoleClips;
    static std::vector<SourcesGroup*> sourcesGroups;

    static MainMixerController* Instance() { return instance.Get(); }
    static engine::AudioMixer* MainMixer();
    static game::SoundBank* SoundBank();

    // Plays `clip` on the next source of `group` at `vol`, through
    // `mixerGroup` or, when null, the clip's mapped group.
    static void Play(const engine::AudioClipPtr& clip, SourcesGroup& group, float vol,
                     engine::AudioMixerGroup* mixerGroup = nullptr);
    static void PlayRandomFromArray(const std::vector<engine::AudioClipPtr>& clips,
                                    SourcesGroup& sourcesGroup, float vol,
                                    engine::AudioMixerGroup* mixerGroup = nullptr);
    static void PauseSounds();
    static void UnPauseSounds();
    static void Mute();
    static void UnMute();

    // Plays the ambient event of draw `r` (0..31) on AmbientEvents at `vol`.
    void PlayEvent(int r, float vol);
    // The current drift segment of continuous source i.
    const OscilationValues& Oscilation(int i) const
    {
        return oscilation_[static_cast<std::size_t>(i)];
    }

    // The game state read by the ambience routines: true while the game is
    // paused. Replaceable for tools and tests.
    using PausedReader = bool (*)();
    static void SetPausedReader(PausedReader reader);
    static bool IsGamePaused();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Handle<MainMixerController> instance;

    void SetUpSources();
    static void ApplySavedSound();
    static float GetVolToReach(float currentVol);
    engine::Routine ContinousAmbientVolumeOscilator();
    engine::Routine PlayEventsAtRandom();
    engine::Routine PlayAndDestroy(engine::AudioClipPtr clip, SourcesGroup& group, float vol,
                                   engine::AudioMixerGroup* mixerGroup);

    engine::Handle<engine::GameObject> sourcesHost_;
    std::vector<OscilationValues> oscilation_;
};

}  // namespace game
