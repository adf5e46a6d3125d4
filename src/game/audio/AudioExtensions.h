#pragma once
// Mixer helpers of the game.
#include <string>

#include "engine/audio/AudioMixer.h"

namespace game
{

class AudioExtensions
{
public:
    // The first group of the mixer whose path matches `groupName`. Throws
    // std::out_of_range with the text "Group name: " + groupName otherwise.
    static engine::AudioMixerGroup* GetGroup(const engine::AudioMixer& audioMixer,
                                             const std::string& groupName);
};

}  // namespace game
