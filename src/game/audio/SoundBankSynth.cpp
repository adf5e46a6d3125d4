/*
 * Splits the making of a sound bank into independent steps that a caller can run one at a time or,
 * through Build, all at once. Each step creates its own synth and writes to different slots of the
 * shared bank.
 */
#include "game/audio/SoundBankSynth.h"

#include "game/audio/synth/AmbienceSynth.h"
#include "game/audio/synth/EffectSynth.h"

namespace game
{

std::vector<SoundBankSynth::Stage> SoundBankSynth::Stages(int sampleRate)
{
    // The three stereo loops are most of the work: one stage each.
    return {
        [sampleRate](SoundBank& bank) { EffectSynth(sampleRate).Fill(bank); },
        [sampleRate](SoundBank& bank) { AmbienceSynth(sampleRate).FillLoop(bank, 0); },
        [sampleRate](SoundBank& bank) { AmbienceSynth(sampleRate).FillLoop(bank, 1); },
        [sampleRate](SoundBank& bank) { AmbienceSynth(sampleRate).FillLoop(bank, 2); },
        [sampleRate](SoundBank& bank) { AmbienceSynth(sampleRate).FillEvents(bank); },
    };
}

std::shared_ptr<SoundBank> SoundBankSynth::Build(int sampleRate)
{
    auto bank = std::make_shared<SoundBank>();
    for (const Stage& stage : Stages(sampleRate)) stage(*bank);
    return bank;
}

}  // namespace game
