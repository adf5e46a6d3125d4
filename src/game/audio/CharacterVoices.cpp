/*
 * Builds skin voices on demand and shares them through a static map keyed by skin number and
 * sample rate. Get fills a slot the first time it is asked for, while Ready looks without
 * building.
 */
#include "game/audio/CharacterVoices.h"

#include <cstdio>

#include "game/audio/synth/CatVoiceSynth.h"

namespace game
{

bool CharacterVoices::IsSilent(int skinNumber)
{
    // The robot, the ghost, the statue and the box cat keep the default sounds.
    return skinNumber == 7 || skinNumber == 19 || skinNumber == 31 || skinNumber == 40;
}

std::map<std::pair<int, int>, CharacterSoundBankPtr>& CharacterVoices::Cache()
{
    static std::map<std::pair<int, int>, CharacterSoundBankPtr> cache;
    return cache;
}

CharacterSoundBankPtr CharacterVoices::Get(int skinNumber, int sampleRate)
{
    if (skinNumber < 1 || skinNumber > kSkinCount || IsSilent(skinNumber))
        return nullptr;
    // Indexing inserts a null slot for a new key, which is filled just below.
    CharacterSoundBankPtr& slot = Cache()[{skinNumber, sampleRate}];
    if (!slot)
    {
        char name[16];
        std::snprintf(name, sizeof name, "cat_%02d", skinNumber);
        slot = CatVoiceSynth(sampleRate).Build(name, CatVoiceSynth::VoiceOf(skinNumber));
    }
    return slot;
}

bool CharacterVoices::Ready(int skinNumber, int sampleRate)
{
    if (skinNumber < 1 || skinNumber > kSkinCount || IsSilent(skinNumber))
        return true;
    // Uses find so that a mere question adds no entry; a null slot counts as not made.
    const auto it = Cache().find({skinNumber, sampleRate});
    return it != Cache().end() && it->second;
}

void CharacterVoices::Clear()
{
    // Voices still held elsewhere live on through their shared_ptr.
    Cache().clear();
}

}  // namespace game
