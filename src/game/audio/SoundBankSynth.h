#pragma once
// Makes the game's whole sound bank in code at a given sample rate (the
// device's, so nothing is resampled at play time).
#include <memory>

#include "game/audio/SoundBank.h"

namespace game
{

class SoundBankSynth
{
public:
    static std::shared_ptr<SoundBank> Build(int sampleRate);
};

}  // namespace game
