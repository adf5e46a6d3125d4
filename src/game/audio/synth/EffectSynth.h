#pragma once
// The short effects: aim ticks, the default jump and landing, pick-ups,
// fail sounds, best score, the button click and the pole sounds.
#include "game/audio/SoundBank.h"

namespace game
{

class EffectSynth
{
public:
    explicit EffectSynth(int sampleRate) : rate_(sampleRate) {}

    void Fill(SoundBank& bank) const;

    SoundBank::Clip Tick(int index) const;
    SoundBank::Clip JumpUp() const;
    SoundBank::Clip JumpDown() const;
    SoundBank::Clip Diamond() const;
    SoundBank::Clip Perfect() const;
    SoundBank::Clip Magnet() const;
    SoundBank::Clip TimeUp() const;
    SoundBank::Clip TimeDown() const;
    SoundBank::Clip AimLine() const;
    SoundBank::Clip FailCrash() const;
    SoundBank::Clip FailStinger() const;
    SoundBank::Clip BestScore() const;
    SoundBank::Clip ButtonClick() const;
    SoundBank::Clip PoleCrack(int index) const;
    SoundBank::Clip PoleFall() const;
    SoundBank::Clip FallSamePlatform() const;

private:
    int rate_;
};

}  // namespace game
