#pragma once
// One skin's own voice: clips for its jump, its landing and an occasional
// extra call. Any list may be empty.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game
{

class CharacterSoundBank
{
public:
    std::string name;
    std::vector<engine::AudioClipPtr> Up;
    std::vector<engine::AudioClipPtr> Down;
    std::vector<engine::AudioClipPtr> Additional;
};

using CharacterSoundBankPtr = std::shared_ptr<CharacterSoundBank>;

}  // namespace game
