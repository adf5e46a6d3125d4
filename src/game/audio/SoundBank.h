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

    // Every slot of the bank in a fixed order with its name: `one(name, clip)`
    // for a single clip, `many(name, clips)` for a list. Works on a const
    // bank (to read it) and a mutable one (to fill it).
    template <class Bank, class One, class Many>
    static void VisitSlots(Bank& bank, One&& one, Many&& many)
    {
        many("Ambient.Continuous.Clip", bank.Ambient.Continuous.Clip);
        many("Ambient.Events.Bike.Clip", bank.Ambient.Events.Bike.Clip);
        many("Ambient.Events.Car.Clip", bank.Ambient.Events.Car.Clip);
        many("Ambient.Events.Dog.Clip", bank.Ambient.Events.Dog.Clip);
        one("Ambient.Events.Motor", bank.Ambient.Events.Motor);
        one("Ambient.Events.Police", bank.Ambient.Events.Police);
        one("Ambient.Events.Workres", bank.Ambient.Events.Workres);
        many("Pole.Piece.Clip", bank.Pole.Piece.Clip);
        one("Pole.Fall", bank.Pole.Fall);
        one("Pole.FallSamePlatform", bank.Pole.FallSamePlatform);
        one("PickUps.Diamond", bank.PickUps.Diamond);
        one("PickUps.Magnet", bank.PickUps.Magnet);
        one("PickUps.TimeUp", bank.PickUps.TimeUp);
        one("PickUps.TimeDown", bank.PickUps.TimeDown);
        one("PickUps.AimLine", bank.PickUps.AimLine);
        one("PickUps.Perfect", bank.PickUps.Perfect);
        one("FailCrash", bank.FailCrash);
        one("FailStinger", bank.FailStinger);
        many("Ticks.Clip", bank.Ticks.Clip);
        one("BestScore", bank.BestScore);
        one("ButtonClick", bank.ButtonClick);
        one("DefaultJump.Up", bank.DefaultJump.Up);
        one("DefaultJump.Down", bank.DefaultJump.Down);
    }
};

}  // namespace game
