/*
 * Plays the game's sounds on groups of audio sources and keeps the street ambience running. Awake
 * publishes the instance, applies the saved sound switch and builds the groups; from then on the
 * static Play calls work through that instance. Two endless coroutines sway the volume of the
 * loops and fire random street events, and both hold still while the paused reader says so. The
 * source groups are static and outlive the controller, so OnDestroy has to empty them.
 */
#include "game/audio/MainMixerController.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/AudioExtensions.h"

namespace game
{
namespace
{
const char kMasterVol[] = "MasterVol";

// The game state of the game manager; until it exists the game is never paused.
bool ReadGameStatePaused()
{
    return false;
}
// Not null at any time: SetPausedReader puts the default back when it is given null, so
// IsGamePaused can call it unchecked.
MainMixerController::PausedReader pausedReader = &ReadGameStatePaused;

// The saved sound switch (1 = on, the default).
bool IsSoundOn()
{
    // A switch that was not saved yet counts as on; any stored value other than 1 counts as off.
    return engine::PlayerPrefs::GetInt("Sound", 1) == 1;
}
}  // namespace

engine::Handle<MainMixerController> MainMixerController::instance;
SourcesGroup MainMixerController::CatSounds;
SourcesGroup MainMixerController::ContinousAmbient;
SourcesGroup MainMixerController::AmbientEvents;
SourcesGroup MainMixerController::PoleClips;
std::vector<SourcesGroup*> MainMixerController::sourcesGroups;

MainMixerController::MainMixerController(engine::AudioMixerPtr mixer,
                                         std::shared_ptr<game::SoundBank> bank,
                                         engine::GameObject* sourcesHost)
    : mainMixer(std::move(mixer)), soundBank(std::move(bank)), sourcesHost_(sourcesHost)
{
}

engine::AudioMixer* MainMixerController::MainMixer()
{
    return instance ? instance->mainMixer.get() : nullptr;
}
game::SoundBank* MainMixerController::SoundBank()
{
    return instance ? instance->soundBank.get() : nullptr;
}

void MainMixerController::SetPausedReader(PausedReader reader)
{
    pausedReader = reader ? reader : &ReadGameStatePaused;
}
bool MainMixerController::IsGamePaused()
{
    return pausedReader();
}

void MainMixerController::Awake()
{
    // Comes first because Mute and UnMute do nothing without an instance, and ApplySavedSound
    // below relies on them.
    instance = this;
    // Without a host of their own the sources go on the controller's object.
    if (!sourcesHost_)
        sourcesHost_ = &gameObject();
    soundBank->InitilizeDictionary(*mainMixer);
    // The saved switch before the loops start: with the sound off not one
    // sample of them may be heard before the first frame.
    ApplySavedSound();
    engine::AudioSystem& audio = engine::AudioSystem::Instance();
    // A limiter that is already enabled keeps its settings, so a later controller does not
    // configure it again.
    if (!audio.masterLimiter().enabled())
        audio.masterLimiter().Configure(kMasterCeilingDb, kMasterReleaseSeconds,
                                        audio.sampleRate());
    SetUpSources();
    sourcesGroups = {&CatSounds, &ContinousAmbient, &AmbientEvents, &PoleClips};
}

// Makes one source for each ambient loop, so index i means the same loop in the clips, the sources
// and oscilation_. The other groups get fixed sizes.
void MainMixerController::SetUpSources()
{
    const auto& loops = soundBank->Ambient.Continuous.Clip;
    ContinousAmbient = SourcesGroup(static_cast<int>(loops.size()), *sourcesHost_);
    for (std::size_t i = 0; i < loops.size(); ++i)
    {
        engine::AudioSource* source = ContinousAmbient.Source[i].Get();
        source->SetClip(loops[i]);
        source->SetOutputAudioMixerGroup(soundBank->GroupOf(loops[i]));
        source->SetVolume(engine::Random::Range(0.25f, 1.0f));
        source->SetLoop(true);
        source->Play();
    }
    // Started after the loops have their volumes, as the coroutine takes those as its starting
    // points.
    StartCoroutine(ContinousAmbientVolumeOscilator());
    AmbientEvents = SourcesGroup(kAmbientEventsSize, *sourcesHost_);
    StartCoroutine(PlayEventsAtRandom());
    PoleClips = SourcesGroup(kPoleClipsSize, *sourcesHost_);
    CatSounds = SourcesGroup(kCatSoundsSize, *sourcesHost_);
}

void MainMixerController::Start()
{
    ApplySavedSound();
}

void MainMixerController::ApplySavedSound()
{
    if (IsSoundOn())
        UnMute();
    else
        Mute();
}

void MainMixerController::OnDestroy()
{
    // If a newer controller has already taken over, the instance and the groups belong to it and
    // must stay.
    if (instance != this)
        return;
    instance = nullptr;
    // The sources die with their object; forget them so no one plays on them.
    for (SourcesGroup* group : {&CatSounds, &ContinousAmbient, &AmbientEvents, &PoleClips})
        *group = SourcesGroup();
    // Leaves PauseSounds and UnPauseSounds nothing to walk through until the next Awake.
    sourcesGroups.clear();
}

// Takes the group's first InitialSize sources in turn. If the one whose turn it is still plays,
// the clip gets an extra source instead of cutting that one off. Without a controller, a clip or
// any sources the call does nothing.
void MainMixerController::Play(const engine::AudioClipPtr& clip, SourcesGroup& group, float vol,
                               engine::AudioMixerGroup* mixerGroup)
{
    if (!instance || !clip || group.Source.empty())
        return;
    // A null mixerGroup means the group the bank maps the clip to.
    if (!mixerGroup)
        mixerGroup = instance->soundBank->GroupOf(clip);
    if (!mixerGroup)
    {
        // Unmapped clips still obey the master volume.
        engine::Log::Warning("MainMixerController: no mixer group for " + clip->name());
        mixerGroup = instance->mainMixer->root();
    }
    engine::AudioSource* source = group.Source[static_cast<std::size_t>(group.PlayFromIndex)].Get();
    // The sources' object went before the mixer (a scene being torn down):
    // nothing to play on.
    if (!source || !instance->sourcesHost_)
        return;
    if (source->isPlaying())
    {
        // The turn does not move on here, so the next call tries the same source again.
        instance->StartCoroutine(instance->PlayAndDestroy(clip, group, vol, mixerGroup));
        return;
    }
    source->SetClip(clip);
    source->SetOutputAudioMixerGroup(mixerGroup);
    source->SetVolume(vol);
    source->Play();
    // Wraps at InitialSize, not at the vector's size, so extra sources at the back are left out of
    // the turns: with 4 sources, 3 is followed by 0.
    group.PlayFromIndex = (group.PlayFromIndex + 1) % group.InitialSize;
}

void MainMixerController::PlayRandomFromArray(const std::vector<engine::AudioClipPtr>& clips,
                                              SourcesGroup& sourcesGroup, float vol,
                                              engine::AudioMixerGroup* mixerGroup)
{
    if (clips.empty())
        return;
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    Play(clips[static_cast<std::size_t>(index)], sourcesGroup, vol, mixerGroup);
}

// The clip is taken by value, as the coroutine outlasts the caller's reference. The group is a
// reference and must live as long as the coroutine, which the static groups do.
engine::Routine MainMixerController::PlayAndDestroy(engine::AudioClipPtr clip, SourcesGroup& group,
                                                    float vol, engine::AudioMixerGroup* mixerGroup)
{
    engine::AudioSource& made = sourcesHost_->AddComponent<engine::AudioSource>();
    const engine::Handle<engine::AudioSource> source(made);
    group.Source.push_back(source);
    made.SetClip(std::move(clip));
    made.SetOutputAudioMixerGroup(mixerGroup);
    made.SetVolume(vol);
    made.Play();
    // Paused counts as still playing: a pause must not end the extra source.
    // A source gone with its object has stopped too.
    co_await engine::WaitWhile([source]
                               { return source && (source->isPlaying() || source->isPaused()); });
    // Searched for afresh after the wait: other extras may have come and gone, or OnDestroy may
    // have emptied the group, so a position remembered from the push could be wrong.
    auto it = std::find_if(group.Source.begin(), group.Source.end(),
                           [&source](const engine::Handle<engine::AudioSource>& s)
                           { return s.id() == source.id(); });
    if (it != group.Source.end())
        group.Source.erase(it);
    if (engine::AudioSource* still = source.Get())
        engine::Destroy(*still);
}

// Picks a target on the other side of 0.625, so the volume keeps swinging: from 0.4 it heads for
// 0.625 to 1, from 0.9 for 0.25 to 0.625.
float MainMixerController::GetVolToReach(float currentVol)
{
    return currentVol <= 0.625f ? engine::Random::Range(0.625f, 1.0f)
                                : engine::Random::Range(0.25f, 0.625f);
}

engine::Routine MainMixerController::ContinousAmbientVolumeOscilator()
{
    const std::vector<engine::Handle<engine::AudioSource>>& sources = ContinousAmbient.Source;
    oscilation_.assign(sources.size(), OscilationValues{});
    for (std::size_t i = 0; i < sources.size(); ++i)
    {
        OscilationValues& v = oscilation_[i];
        v.startVol = sources[i]->volume();
        v.volToReach = GetVolToReach(v.startVol);
        v.timeToReach = engine::Random::Range(2.0f, 4.0f);
        v.currentTime = 0.0f;
    }
    while (true)
    {
        // Waiting at the top of the loop means the continue below still gives up the frame;
        // otherwise a paused game would spin here forever.
        co_await engine::NextFrame();
        if (IsGamePaused())
            continue;
        // Both sizes are checked because the group can be emptied or gain extra sources while
        // oscilation_ keeps its first length.
        for (std::size_t i = 0; i < sources.size() && i < oscilation_.size(); ++i)
        {
            if (!sources[i])
                continue;
            OscilationValues& v = oscilation_[i];
            // Unscaled time, so slow motion does not slow the swing; the pause is handled by the
            // check above.
            v.currentTime += engine::Time::unscaledDeltaTime();
            const float ratio = v.currentTime / v.timeToReach;
            const float t = std::clamp(ratio, 0.0f, 1.0f);
            // From 0.4 to 0.8 in 3 seconds, the volume after 1.5 seconds is 0.4 + 0.4 * 0.5 = 0.6.
            sources[i]->SetVolume(v.startVol + (v.volToReach - v.startVol) * t);
            // Tests the unclamped ratio. The clamped t has already put the volume on its target,
            // so the next leg starts there without a jump.
            if (ratio > 1.0f)
            {
                v.startVol = sources[i]->volume();
                v.volToReach = GetVolToReach(v.startVol);
                v.timeToReach = engine::Random::Range(5.0f, 10.0f);
                v.currentTime = 0.0f;
            }
        }
    }
}

// The width of each range is its chance out of 32: bikes 8, cars 12, dogs 9, and one each for the
// last three. Changing a range means keeping the draw in PlayEventsAtRandom in step.
void MainMixerController::PlayEvent(int r, float vol)
{
    const SoundBank::EventsClips& events = soundBank->Ambient.Events;
    if (r < 8)
        PlayRandomFromArray(events.Bike.Clip, AmbientEvents, vol);
    else if (r < 20)
        PlayRandomFromArray(events.Car.Clip, AmbientEvents, vol);
    else if (r < 29)
        PlayRandomFromArray(events.Dog.Clip, AmbientEvents, vol);
    else if (r == 29)
        Play(events.Motor, AmbientEvents, vol);
    else if (r == 30)
        Play(events.Police, AmbientEvents, vol);
    else
        Play(events.Workres, AmbientEvents, vol);
}

engine::Routine MainMixerController::PlayEventsAtRandom()
{
    while (true)
    {
        if (IsGamePaused())
        {
            // Looks again each frame while paused, so events resume as soon as the pause ends.
            co_await engine::NextFrame();
            continue;
        }
        const int r = engine::Random::Range(0, 32);
        PlayEvent(r, engine::Random::Range(0.25f, 1.0f));
        // Real time, so this wait also runs down during a pause; the check at the top of the loop
        // then holds back the next event.
        co_await engine::WaitForSecondsRealtime(engine::Random::Range(2.0f, 4.0f));
        co_await engine::NextFrame();
    }
}

void MainMixerController::PauseSounds()
{
    for (SourcesGroup* group : sourcesGroups) group->PauseGroup();
}

void MainMixerController::UnPauseSounds()
{
    for (SourcesGroup* group : sourcesGroups) group->UnPauseGroup();
}

// Turns down the master volume and leaves the sources running, so after UnMute the loops are heard
// from wherever they have got to.
void MainMixerController::Mute()
{
    if (instance)
        instance->mainMixer->SetFloat(kMasterVol, kMutedDb);
}

void MainMixerController::UnMute()
{
    if (instance)
        instance->mainMixer->SetFloat(kMasterVol, kUnmutedDb);
}

}  // namespace game
