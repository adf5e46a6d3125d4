/*
 * Builds a character's set of voice clips from a pitch, a formant scale and a seed. Meow is the
 * core: a saw wave with a little noise feeds three parallel band-pass filters that move during the
 * call. Chirp reshapes a finished Meow, while Purr has its own noise-based source. Build renders
 * the calls, gives them the same band limits and sorts them into the bank's slots.
 */
#include "game/audio/synth/CatVoiceSynth.h"

#include <cmath>

#include "game/audio/synth/SynthVoices.h"

namespace game
{
namespace
{
using V = SynthVoices;
constexpr float kTwoPi = 6.28318530718f;

float Frac(float x)
{
    return x - std::floor(x);
}

// Three formants of a cat's "mi-a-ow", interpolated over the call (0..1).
void Formants(float x, float scale, float& f1, float& f2, float& f3)
{
    // Opens to 1 at x = 0.385 and is back to 0 from x = 0.77 on, so f1 climbs from 550 to 1050 Hz
    // and returns before the call ends (at scale 1).
    const float open = std::sin(3.14159265f * std::min(1.0f, x * 1.3f));
    f1 = scale * (550.0f + 500.0f * open);
    f2 = scale * (1900.0f - 300.0f * x - 200.0f * open * (x > 0.6f ? 1.0f : 0.0f));
    f3 = scale * 3000.0f;
}
}  // namespace

CatVoiceSynth::Voice CatVoiceSynth::VoiceOf(int skinNumber)
{
    Voice v;
    // Only the fraction is kept, so any skin number stays within 430 to 850 Hz. Skin 1 gets about
    // 690 Hz and formant 1.10, skin 2 about 529 Hz and 0.89.
    v.pitch = 430.0f + 420.0f * Frac(skinNumber * 0.6180339887f);
    v.formant = 0.85f + 0.35f * Frac(skinNumber * 0.4142135624f + 0.3f);
    // Steps of 97 leave room for the offsets 1 to 6 that Build adds, so neighbouring skins never
    // share a noise seed.
    v.seed = 1000u + static_cast<std::uint32_t>(skinNumber) * 97u;
    return v;
}

SoundBuffer CatVoiceSynth::Meow(const Voice& voice, float seconds, float rise,
                                std::uint32_t seed) const
{
    SoundBuffer out(rate_, seconds);
    Oscillator glottis(Waveform::Saw, static_cast<float>(rate_));
    Noise breath(NoiseColour::White, seed);
    const float rate = static_cast<float>(rate_);
    BiquadFilter a(FilterType::BandPass, rate, 600, 5), b(FilterType::BandPass, rate, 1800, 7),
        c(FilterType::BandPass, rate, 3000, 8);
    // The second point sits at a fixed 0.04 s, so the points stay in time order only for calls
    // longer than about 0.062 s. The shortest here, 0.14 s, puts the third at 0.091 s.
    Envelope env{{0, 0}, {0.04f, 1, 0.7f}, {seconds * 0.65f, 0.85f}, {seconds, 0, 0.6f}};
    for (int i = 0; i < out.frames(); ++i)
    {
        const float t = out.TimeOf(i);
        const float x = t / seconds;
        // Pitch rises to its top a third of the way in, then sinks.
        const float contour = x < 0.35f ? 0.85f + (rise - 0.85f) * std::sin(1.5708f * x / 0.35f)
                                        : rise - (rise - 0.72f) * ((x - 0.35f) / 0.65f);
        const float f0 = voice.pitch * contour * (1.0f + 0.012f * std::sin(kTwoPi * 6.0f * t));
        // New coefficients every 16 samples are enough for formants this slow and save the
        // trigonometry on the rest. Sample 0 is included, so the constructor's frequencies are
        // never heard.
        if ((i & 15) == 0)
        {
            float f1, f2, f3;
            Formants(x, voice.formant, f1, f2, f3);
            a.Set(f1, 5);
            b.Set(f2, 7);
            c.Set(f3, 8);
        }
        const float src = glottis.Next(f0) + 0.15f * breath.Next();
        out.At(i) = (a.Process(src) + 0.7f * b.Process(src) + 0.3f * c.Process(src)) * env.Value(t);
    }
    return out;
}

SoundBuffer CatVoiceSynth::Chirp(const Voice& voice, float seconds, std::uint32_t seed) const
{
    // "Mrrp": a rising voiced call with a rolled trill.
    SoundBuffer out = Meow(voice, seconds, 1.35f, seed);
    for (int i = 0; i < out.frames(); ++i)
    {
        const float t = out.TimeOf(i);
        // The gain swings between 0.1 and 1 and never changes sign, so the call is rolled but not
        // cut into silences. A 0.2 s chirp gets between five and six rolls.
        out.At(i) *= 0.55f + 0.45f * std::sin(kTwoPi * 28.0f * t);
    }
    return out;
}

SoundBuffer CatVoiceSynth::Purr(const Voice& voice, float seconds, std::uint32_t seed) const
{
    // A purr is breath rattled ~25 times a second, low and soft.
    SoundBuffer out(rate_, seconds);
    Noise noise(NoiseColour::Pink, seed);
    Oscillator voiced(Waveform::Saw, static_cast<float>(rate_));
    BiquadFilter body(FilterType::LowPass, static_cast<float>(rate_), 420.0f * voice.formant, 1.5f);
    Envelope env{{0, 0}, {0.15f, 1, 0.7f}, {seconds * 0.7f, 0.9f}, {seconds, 0, 0.6f}};
    // For the formants VoiceOf gives, this runs from 22 to just under 25 rattles a second, faster
    // for smaller throats.
    const float rattle = 22.0f + 8.0f * (voice.formant - 0.85f);
    for (int i = 0; i < out.frames(); ++i)
    {
        const float t = out.TimeOf(i);
        const float p = Frac(t * rattle);
        // Each rattle starts at full level and has decayed to about 0.0025 when p wraps, which
        // makes separate beats.
        const float pulse = std::exp(-p * 6.0f);
        const float src = noise.Next() * pulse + 0.2f * pulse * voiced.Next(voice.pitch * 0.25f);
        // Breathing in and out: the second half is softer.
        const float breath = Frac(t / 0.9f) < 0.5f ? 1.0f : 0.7f;
        out.At(i) = body.Process(src) * env.Value(t) * breath;
    }
    return out;
}

CharacterSoundBankPtr CatVoiceSynth::Build(const std::string& name, const Voice& voice) const
{
    auto bank = std::make_shared<CharacterSoundBank>();
    bank->name = name;
    auto clip = [&](SoundBuffer b, const std::string& slot, float peak)
    {
        // Finish comes after both filters, since they would otherwise change the level it has set.
        V::HighPass(b, 120.0f);
        V::LowPass(b, 5500.0f);
        V::Finish(b, peak, 0.003f, 0.02f);
        return b.ToClip(name + "." + slot);
    };
    // The number in each slot name is written by hand and has to match the push order.
    bank->Up.push_back(clip(Chirp(voice, 0.2f, voice.seed + 1), "Up.0", -4.0f));
    bank->Up.push_back(clip(Meow(voice, 0.3f, 1.25f, voice.seed + 2), "Up.1", -4.0f));
    bank->Down.push_back(clip(Meow(voice, 0.18f, 1.1f, voice.seed + 3), "Down.0", -5.0f));
    bank->Down.push_back(clip(Chirp(voice, 0.14f, voice.seed + 4), "Down.1", -5.0f));
    bank->Additional.push_back(
        clip(Meow(voice, 0.65f, 1.2f, voice.seed + 5), "Additional.0", -3.0f));
    bank->Additional.push_back(clip(Purr(voice, 1.0f, voice.seed + 6), "Additional.1", -4.0f));
    return bank;
}

}  // namespace game
