#pragma once
// The game's mixer: every group path the sound bank maps to, and the
// balance between them (group volumes).
#include "engine/audio/AudioMixer.h"

namespace game
{

class GameMixer
{
public:
    static engine::AudioMixerPtr Create();
};

}  // namespace game
