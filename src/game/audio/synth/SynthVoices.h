#pragma once
// Building blocks shared by the sound designs: gliding tones, bells,
// filtered noise bursts, and the finishing pass every clip goes through.
#include <cstdint>

#include "game/audio/synth/BiquadFilter.h"
#include "game/audio/synth/Envelope.h"
#include "game/audio/synth/Noise.h"
#include "game/audio/synth/Oscillator.h"
#include "game/audio/synth/SoundBuffer.h"

namespace game
{

class SynthVoices
{
public:
    // A tone gliding exponentially from `f0` to `f1` Hz under `env`.
    // `curve` bends the glide (1: even in log frequency).
    static SoundBuffer Tone(int rate, float seconds, Waveform wave, float f0, float f1,
                            const Envelope& env, float curve = 1.0f);
    // A struck bell: a few inharmonic partials decaying at their own rates.
    static SoundBuffer Bell(int rate, float seconds, float frequency, float brightness = 0.5f);
    // Noise through a band-pass sweeping from `f0` to `f1` Hz under `env`.
    static SoundBuffer NoiseBurst(int rate, float seconds, NoiseColour colour, float f0, float f1,
                                  float q, const Envelope& env, std::uint32_t seed);
    // Low-passed copy (for distance and softness).
    static void LowPass(SoundBuffer& buffer, float frequency, float q = 0.707f);
    static void HighPass(SoundBuffer& buffer, float frequency, float q = 0.707f);
    // Soft saturation that rounds peaks without a hard edge.
    static void Saturate(SoundBuffer& buffer, float drive);
    // DC removal, short edge fades and the clip's peak level.
    static void Finish(SoundBuffer& buffer, float peakDb, float fadeIn = 0.002f,
                       float fadeOut = 0.01f);
};

}  // namespace game
