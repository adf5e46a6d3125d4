#include "game/audio/SoundBankSynth.h"

#include "game/audio/synth/AmbienceSynth.h"
#include "game/audio/synth/EffectSynth.h"

namespace game
{

std::shared_ptr<SoundBank> SoundBankSynth::Build(int sampleRate)
{
    auto bank = std::make_shared<SoundBank>();
    EffectSynth(sampleRate).Fill(*bank);
    AmbienceSynth(sampleRate).Fill(*bank);
    return bank;
}

}  // namespace game
