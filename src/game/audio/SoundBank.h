#pragma once
// Every clip of the game by its slot, and the mixer group each clip plays
// through. The clips come from SoundBankSynth; the slots are fixed.
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/CharacterSoundBank.h"

namespace game
{

class SoundBank
{
public:
    using Clip = engine::AudioClipPtr;
    using Clips = std::vector<engine::AudioClipPtr>;

    // Slot counts the group map relies on (mapped by position).
    static constexpr int kContinuousCount = 3;
    static constexpr int kPieceCount = 6;
    static constexpr int kTickCount = 5;

    struct ContinuousClips
    {
        Clips Clip;
    };
    struct BikeClips
    {
        Clips Clip;
    };
    struct CarClips
    {
        Clips Clip;
    };
    struct DogClips
    {
        Clips Clip;
    };
    struct PieceClips
    {
        Clips Clip;
    };
    struct TickClips
    {
        Clips Clip;
    };
    struct EventsClips
    {
        BikeClips Bike;
        CarClips Car;
        DogClips Dog;
        SoundBank::Clip Motor;
        SoundBank::Clip Police;
        SoundBank::Clip Workres;
    };
    struct AmbientClips
    {
        ContinuousClips Continuous;
        EventsClips Events;
    };
    struct PoleClips
    {
        PieceClips Piece;
        SoundBank::Clip Fall;
        SoundBank::Clip FallSamePlatform;
    };
    struct PickUpClips
    {
        SoundBank::Clip Diamond;
        SoundBank::Clip Magnet;
        SoundBank::Clip TimeUp;
        SoundBank::Clip TimeDown;
        SoundBank::Clip AimLine;
        SoundBank::Clip Perfect;
    };
    struct JumpClips
    {
        SoundBank::Clip Up;
        SoundBank::Clip Down;
    };

    AmbientClips Ambient;
    PoleClips Pole;
    PickUpClips PickUps;
    Clip FailCrash;
    Clip FailStinger;
    TickClips Ticks;
    Clip BestScore;
    Clip ButtonClick;
    JumpClips DefaultJump;
    // The current skin's voice, or none (then the default jump sounds play).
    CharacterSoundBankPtr CharacterJump;
    std::unordered_map<const engine::AudioClip*, engine::AudioMixerGroup*> AudioClipToMixerGroup;

    // Builds AudioClipToMixerGroup from the fixed table of group paths.
    // Throws std::out_of_range ("Group name: ...") for a path the mixer
    // lacks, and std::length_error when a mapped array is too short.
    void InitilizeDictionary(const engine::AudioMixer& mixer);
    // The mapped group of `clip`, or null.
    engine::AudioMixerGroup* GroupOf(const Clip& clip) const;

    // Every clip with its slot name ("PickUps.Diamond", "Ticks.Clip.0", ...).
    std::vector<std::pair<std::string, Clip>> NamedClips() const;
};

}  // namespace game
