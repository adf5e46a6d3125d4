/*
 * Renders new mono buffers from oscillators, sine partials or filtered noise, and reshapes
 * existing buffers in place. Tone and NoiseBurst walk the frames in order, since their generators
 * carry state from sample to sample. Finish belongs last, because later filtering or saturation
 * could move the peak it sets.
 */
#include "game/audio/synth/SynthVoices.h"

#include <cmath>

namespace game
{

SoundBuffer SynthVoices::Tone(int rate, float seconds, Waveform wave, float f0, float f1,
                              const Envelope& env, float curve)
{
    SoundBuffer out(rate, seconds);
    Oscillator osc(wave, static_cast<float>(rate));
    const int n = out.frames();
    // The glide multiplies f0 by a power of this ratio, so f0 must not be 0 and both ends need the
    // same sign. From 200 to 800 Hz with curve 1, the halfway pitch is 200 * 4^0.5 = 400 Hz.
    const float ratio = f1 / f0;
    for (int i = 0; i < n; ++i)
    {
        const float t = out.TimeOf(i);
        const float x = std::pow(static_cast<float>(i) / n, curve);
        out.At(i) = osc.Next(f0 * std::pow(ratio, x)) * env.Value(t);
    }
    return out;
}

SoundBuffer SynthVoices::Bell(int rate, float seconds, float frequency, float brightness)
{
    // Partial ratios of a small struck bar / bell, with decay times.
    static const float kRatios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static const float kLevels[] = {1.0f, 0.45f, 0.25f, 0.12f};
    static const float kDecay[] = {1.0f, 0.55f, 0.3f, 0.18f};
    SoundBuffer out(rate, seconds);
    const int n = out.frames();
    for (int p = 0; p < 4; ++p)
    {
        const float f = frequency * kRatios[p];
        // Partials above half the sample rate would alias, so they are left out from a little
        // below it: at 44100 Hz the limit is 19845 Hz.
        if (f > rate * 0.45f)
            continue;
        // Brightness 0.5 gives the levels as listed; 0 leaves the fundamental alone.
        const float level = p == 0 ? 1.0f : kLevels[p] * brightness * 2.0f;
        const float tau = seconds * 0.3f * kDecay[p];
        const float w = 6.28318530718f * f / rate;
        for (int i = 0; i < n; ++i)
        {
            const float t = out.TimeOf(i);
            out.At(i) += level * std::sin(w * i) * std::exp(-t / tau);
        }
    }
    return out;
}

SoundBuffer SynthVoices::NoiseBurst(int rate, float seconds, NoiseColour colour, float f0, float f1,
                                    float q, const Envelope& env, std::uint32_t seed)
{
    SoundBuffer out(rate, seconds);
    Noise noise(colour, seed);
    BiquadFilter filter(FilterType::BandPass, static_cast<float>(rate), f0, q);
    const int n = out.frames();
    const float ratio = f1 / f0;
    for (int i = 0; i < n; ++i)
    {
        // The sweep retunes the filter on every 16th sample, starting with the first.
        if ((i & 15) == 0)
            filter.Set(f0 * std::pow(ratio, static_cast<float>(i) / n), q);
        out.At(i) = filter.Process(noise.Next()) * env.Value(out.TimeOf(i));
    }
    return out;
}

void SynthVoices::LowPass(SoundBuffer& buffer, float frequency, float q)
{
    for (int c = 0; c < buffer.channels(); ++c)
    {
        // A new filter for each channel keeps one side's history out of the other.
        BiquadFilter f(FilterType::LowPass, static_cast<float>(buffer.rate()), frequency, q);
        for (int i = 0; i < buffer.frames(); ++i) buffer.At(i, c) = f.Process(buffer.At(i, c));
    }
}

void SynthVoices::HighPass(SoundBuffer& buffer, float frequency, float q)
{
    for (int c = 0; c < buffer.channels(); ++c)
    {
        BiquadFilter f(FilterType::HighPass, static_cast<float>(buffer.rate()), frequency, q);
        for (int i = 0; i < buffer.frames(); ++i) buffer.At(i, c) = f.Process(buffer.At(i, c));
    }
}

void SynthVoices::Saturate(SoundBuffer& buffer, float drive)
{
    // Rescales so an input of 1 still gives 1, which needs a non-zero drive. With drive 2, 0.5
    // becomes tanh(1) / tanh(2), about 0.79.
    const float norm = 1.0f / std::tanh(drive);
    for (int c = 0; c < buffer.channels(); ++c)
        for (int i = 0; i < buffer.frames(); ++i)
            buffer.At(i, c) = std::tanh(buffer.At(i, c) * drive) * norm;
}

void SynthVoices::Finish(SoundBuffer& buffer, float peakDb, float fadeIn, float fadeOut)
{
    // Order matters: subtracting the mean after the fades would lift the silent edges off zero,
    // and fading after normalising could lower the peak.
    buffer.RemoveDc();
    buffer.FadeEdges(fadeIn, fadeOut);
    buffer.NormalisePeak(peakDb);
}

}  // namespace game
