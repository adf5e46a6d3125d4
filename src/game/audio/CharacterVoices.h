#pragma once
// The skins' own voices (CharacterSoundBank), made on first request and
// kept. A few skins have none and use the default jump sounds.
#include <map>

#include "game/audio/CharacterSoundBank.h"

namespace game
{

class CharacterVoices
{
public:
    static constexpr int kSkinCount = 42;

    // Skins without a voice of their own.
    static bool IsSilent(int skinNumber);
    // The voice of skin `skinNumber` (1-based, "cat_01" is 1) at
    // `sampleRate`; null for a silent skin or a number out of range.
    static CharacterSoundBankPtr Get(int skinNumber, int sampleRate);
    // Whether Get would answer without making anything.
    static bool Ready(int skinNumber, int sampleRate);
    static void Clear();

private:
    static std::map<std::pair<int, int>, CharacterSoundBankPtr>& Cache();
};

}  // namespace game
