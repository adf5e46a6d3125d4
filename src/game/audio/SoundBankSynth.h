#pragma once
// Makes the game's whole sound bank in code at a given sample rate (the
// device's, so nothing is resampled at play time). The work comes in stages
// of about a twentieth of a second each, so a background scene load can run
// one stage per frame and its percentage keeps moving.
#include <functional>
#include <memory>
#include <vector>

#include "game/audio/SoundBank.h"

namespace game
{

class SoundBankSynth
{
public:
    using Stage = std::function<void(SoundBank&)>;

    static std::shared_ptr<SoundBank> Build(int sampleRate);
    // The stages of Build, in order; running them all fills the whole bank.
    static std::vector<Stage> Stages(int sampleRate);
};

}  // namespace game
