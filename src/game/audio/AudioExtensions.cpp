/*
 * Resolves a group name by taking the front of the mixer's match list, so the order of
 * FindMatchingGroups decides between several matches.
 */
#include "game/audio/AudioExtensions.h"

#include <stdexcept>

namespace game
{

engine::AudioMixerGroup* AudioExtensions::GetGroup(const engine::AudioMixer& audioMixer,
                                                   const std::string& groupName)
{
    std::vector<engine::AudioMixerGroup*> groups = audioMixer.FindMatchingGroups(groupName);
    if (groups.empty())
        throw std::out_of_range("Group name: " + groupName);
    return groups.front();
}

}  // namespace game
