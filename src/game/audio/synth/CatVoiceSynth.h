#pragma once
// Cat voices: chirps, meows and purrs from a pulse source through moving
// formant filters. Each skin gets its own pitch and throat size.
#include <cstdint>

#include "game/audio/CharacterSoundBank.h"
#include "game/audio/synth/SoundBuffer.h"

namespace game
{

class CatVoiceSynth
{
public:
    struct Voice
    {
        float pitch = 600.0f;  // base fundamental, Hz
        float formant = 1.0f;  // formant scale: small cats are above 1
        std::uint32_t seed = 1;
    };

    explicit CatVoiceSynth(int sampleRate) : rate_(sampleRate) {}

    // The voice of skin `skinNumber` (1-based), spread over the range by a
    // fixed scramble so neighbouring skins sound different.
    static Voice VoiceOf(int skinNumber);
    // Up: a chirp and a short meow; Down: a mew and a trill; Additional:
    // a long meow and a purr.
    CharacterSoundBankPtr Build(const std::string& name, const Voice& voice) const;

    SoundBuffer Meow(const Voice& voice, float seconds, float rise, std::uint32_t seed) const;
    SoundBuffer Chirp(const Voice& voice, float seconds, std::uint32_t seed) const;
    SoundBuffer Purr(const Voice& voice, float seconds, std::uint32_t seed) const;

private:
    int rate_;
};

}  // namespace game
