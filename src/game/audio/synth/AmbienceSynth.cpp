/*
 * Synthesises the outdoor ambience of a SoundBank: three stereo loops and twelve one-shot event
 * clips. Each clip is rendered sample by sample into a SoundBuffer from oscillators, noise and
 * filters, then levelled and turned into a named clip. The loops are rendered longer than they
 * play, and the surplus is given to the seam crossfade. The low-pitched clips go through a last
 * step that halves their sample rate. Oscillators, noise and filters carry state from one sample
 * to the next, so every loop must run forward over its buffer without skipping samples.
 */
#include "game/audio/synth/AmbienceSynth.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/Resampler.h"

#include "game/audio/synth/SynthVoices.h"

namespace game
{
namespace
{
using V = SynthVoices;
constexpr float kTwoPi = 6.28318530718f;
// Seconds rendered beyond kLoopSeconds in each loop and handed to MakeLoopSeamless. The buffer
// length and the crossfade must use the same value.
constexpr float kCrossfade = 1.5f;

// The traffic hum, the motor and the siren lie low: made at 48 kHz, what they
// hold above 4 kHz is 47 to 55 dB below the whole, above 11 kHz 58 to 80 dB
// (measured with sox). Kept at half the rate they take half the memory: the
// band-limited halving leaves what lies below a quarter of the rate as it
// was, and the mixer's interpolation puts its images of it above 20 kHz.
// A loop is filtered round its seam (its end before its start, its start
// after its end), so that it joins as it did.
SoundBank::Clip AtHalfRate(const SoundBank::Clip& clip, bool loop)
{
    const int rate = clip->frequency();
    const int channels = clip->channels();
    if (!loop)
        return engine::Resampler::Convert(clip, rate / 2);
    const std::vector<float> in = clip->ToFloats();
    const std::size_t frames = in.size() / static_cast<std::size_t>(channels);
    // Even, and beyond the filter's reach when halving (kHalfTaps / 0.5 frames).
    const std::size_t pad = 4 * engine::Resampler::kHalfTaps + 2;
    // Each pad must become a whole number of output frames and be cut from frames that exist, so
    // an odd or very short loop gets the plain conversion, without the wrap round its seam.
    if (frames % 2 != 0 || frames <= pad)
        return engine::Resampler::Convert(clip, rate / 2);
    const std::size_t c = static_cast<std::size_t>(channels);
    std::vector<float> ring;
    ring.reserve(in.size() + 2 * pad * c);
    // Lays out tail, whole loop, head. With frames ABCDEFGH and a pad of 2 the ring is GH ABCDEFGH
    // AB, so the filter meets the loop's real neighbours at both ends instead of silence. Offsets
    // are multiplied by c because the samples are interleaved.
    ring.insert(ring.end(), in.end() - static_cast<std::ptrdiff_t>(pad * c), in.end());
    ring.insert(ring.end(), in.begin(), in.end());
    ring.insert(ring.end(), in.begin(), in.begin() + static_cast<std::ptrdiff_t>(pad * c));
    const std::vector<float> half = engine::Resampler::Convert(ring, channels, rate, rate / 2);
    // The leading pad has shrunk to pad / 2 frames. Skipping it and taking frames / 2 frames
    // leaves exactly one turn of the loop; the trailing pad is dropped.
    const auto from = half.begin() + static_cast<std::ptrdiff_t>(pad / 2 * c);
    std::vector<float> out(from, from + static_cast<std::ptrdiff_t>(frames / 2 * c));
    return std::make_shared<engine::AudioClip>(clip->name(), rate / 2, channels, out);
}
}  // namespace

void AmbienceSynth::Fill(SoundBank& bank) const
{
    for (int i = 0; i < 3; ++i) FillLoop(bank, i);
    FillEvents(bank);
}

// Fills one loop slot by itself, so the three can be made in separate steps and in any order. An
// index other than 0 or 1 makes the crickets.
void AmbienceSynth::FillLoop(SoundBank& bank, int index) const
{
    auto& loops = bank.Ambient.Continuous.Clip;
    // Grows the list only when it is short, so loops already stored by earlier calls stay in
    // place.
    if (loops.size() < 3)
        loops.resize(3);
    // TrafficHum has already closed its seam when AtHalfRate gets it. The wrap relies on that,
    // since it filters the end and the start as neighbours.
    loops[static_cast<std::size_t>(index)] = index == 0   ? WindAndBirds()
                                             : index == 1 ? AtHalfRate(TrafficHum(), true)
                                                          : Crickets();
}

void AmbienceSynth::FillEvents(SoundBank& bank) const
{
    bank.Ambient.Events.Bike.Clip = {Bike(0), Bike(1), Bike(2)};
    bank.Ambient.Events.Car.Clip = {Car(0), Car(1), Car(2)};
    bank.Ambient.Events.Dog.Clip = {Dog(0), Dog(1), Dog(2)};
    bank.Ambient.Events.Motor = AtHalfRate(Motor(), false);
    bank.Ambient.Events.Police = AtHalfRate(Police(), false);
    bank.Ambient.Events.Workres = Workers();
}

// Wind is pink noise through a moving band-pass, with one gust curve driving both its pitch and
// its loudness. The birds are mixed on top before the seam is closed, so a chirp in the surplus is
// crossfaded along with the wind.
SoundBank::Clip AmbienceSynth::WindAndBirds() const
{
    SoundBuffer b(rate_, kLoopSeconds + kCrossfade, 2);
    for (int c = 0; c < 2; ++c)
    {
        // A different seed per channel keeps left and right from being the same noise, which would
        // sound as mono.
        Noise noise(NoiseColour::Pink, 300 + c);
        BiquadFilter band(FilterType::BandPass, static_cast<float>(rate_), 500.0f, 0.6f);
        for (int i = 0; i < b.frames(); ++i)
        {
            const float t = b.TimeOf(i);
            // Gusts: two slow sways in each channel, out of step with each other.
            const float gust = 0.55f + 0.25f * std::sin(kTwoPi * t / 6.0f + c) +
                               0.2f * std::sin(kTwoPi * t / 2.7f + 2 * c);
            // The gust runs from 0.1 to 1.0, so the centre moves between 395 and 800 Hz. It is set
            // once in 32 samples because the sway is far too slow to need new coefficients for
            // each one.
            if ((i & 31) == 0)
                band.Set(350.0f + 450.0f * gust, 0.6f);
            b.At(i, c) = band.Process(noise.Next()) * gust;
        }
    }
    // Birds far off: short chirping phrases, panned left or right.
    SynthRandom random(310);
    // Stopping half a second before the loop length limits how far the last phrase runs into the
    // crossfade.
    for (float at = 0.7f; at < kLoopSeconds - 0.5f; at += random.Range(1.8f, 3.5f))
    {
        const int chirps = random.Range(2, 5);
        const float base = random.Range(2600.0f, 4200.0f);
        const float pan = random.Value();
        for (int k = 0; k < chirps; ++k)
        {
            // Each chirp rises from base to 1.2 to 1.5 times base in 70 ms. Starts are 110 ms
            // apart, which leaves 40 ms of rest between chirps.
            SoundBuffer chirp =
                V::Tone(rate_, 0.07f, Waveform::Sine, base, base * random.Range(1.2f, 1.5f),
                        Envelope{{0, 0}, {0.01f, 1}, {0.07f, 0, 0.5f}});
            SoundBuffer stereo(rate_, chirp.seconds(), 2);
            for (int i = 0; i < chirp.frames(); ++i)
            {
                stereo.At(i, 0) = chirp.At(i) * (1.0f - pan);
                stereo.At(i, 1) = chirp.At(i) * pan;
            }
            b.Mix(stereo, at + 0.11f * k, 0.06f);
        }
    }
    // The order matters: the crossfade changes the samples and removing the offset shifts the
    // peak, so the level is set last.
    b.MakeLoopSeamless(kCrossfade);
    b.RemoveDc();
    b.NormalisePeak(-6.0f);
    return b.ToClip("Ambient.Continuous.Clip.0");
}

// Low-passed brown noise with a faint triangle tone wandering between 55 and 61 Hz. The swell
// moves between 0.4 and 1.0 and is shifted by 1.7 radians in the second channel, so the two sides
// do not rise together.
SoundBank::Clip AmbienceSynth::TrafficHum() const
{
    SoundBuffer b(rate_, kLoopSeconds + kCrossfade, 2);
    for (int c = 0; c < 2; ++c)
    {
        Noise noise(NoiseColour::Brown, 320 + c);
        BiquadFilter low(FilterType::LowPass, static_cast<float>(rate_), 260.0f, 0.7f);
        Oscillator hum(Waveform::Triangle, static_cast<float>(rate_), 0.3f * c);
        for (int i = 0; i < b.frames(); ++i)
        {
            const float t = b.TimeOf(i);
            const float swell = 0.7f + 0.3f * std::sin(kTwoPi * t / 12.0f + 1.7f * c);
            const float tone = 0.12f * hum.Next(58.0f + 3.0f * std::sin(kTwoPi * t / 4.0f));
            b.At(i, c) = (low.Process(noise.Next()) + tone) * swell;
        }
    }
    // Takes out rumble below the hum, which would otherwise use up peak level without being heard.
    V::HighPass(b, 35.0f);
    b.MakeLoopSeamless(kCrossfade);
    b.RemoveDc();
    b.NormalisePeak(-6.0f);
    return b.ToClip("Ambient.Continuous.Clip.1");
}

// One sine per channel, opened and closed by a gate. The oscillator also advances while the gate
// is shut, so its phase runs on unbroken from pulse to pulse.
SoundBank::Clip AmbienceSynth::Crickets() const
{
    SoundBuffer b(rate_, kLoopSeconds + kCrossfade, 2);
    // Two crickets, one each side, chirping in groups of pulses at their own pace.
    const float carrier[2] = {4300.0f, 4700.0f};
    const float period[2] = {0.62f, 0.81f};
    for (int c = 0; c < 2; ++c)
    {
        Oscillator osc(Waveform::Sine, static_cast<float>(rate_));
        for (int i = 0; i < b.frames(); ++i)
        {
            const float t = b.TimeOf(i);
            // Example for the left side at t = 0.65: 0.03 s into the second group, so p is 0.75
            // and the gate is sin² of that half turn, 0.5. The squared sine starts and ends at
            // zero with no slope, which avoids clicks.
            const float inGroup = std::fmod(t + 0.2f * c, period[c]);
            float gate = 0.0f;
            if (inGroup < 0.12f)
            {
                // Three pulses of 40 ms in each group, each a soft hump.
                const float p = std::fmod(inGroup, 0.04f) / 0.04f;
                gate = std::sin(3.14159265f * p);
                gate *= gate;
            }
            const float far = 0.7f + 0.3f * std::sin(kTwoPi * t / 6.0f + 2.0f * c);
            b.At(i, c) = osc.Next(carrier[c]) * gate * far;
        }
    }
    // A little of each cricket in the other side, and softened highs (distance).
    for (int i = 0; i < b.frames(); ++i)
    {
        // Both sides are read before either is written; otherwise the right would receive a left
        // that already holds some of the right.
        const float l = b.At(i, 0), r = b.At(i, 1);
        b.At(i, 0) = l + 0.3f * r;
        b.At(i, 1) = r + 0.3f * l;
    }
    V::LowPass(b, 7000.0f);
    b.MakeLoopSeamless(kCrossfade);
    b.RemoveDc();
    // Peaks 6 dB below the other two loops.
    b.NormalisePeak(-12.0f);
    return b.ToClip("Ambient.Continuous.Clip.2");
}

// Mono sound of a vehicle going by. The closeness `near` is 1 at passAt and falls off on both
// sides, driving the loudness and the brightness of the engine; the pitch drops through the same
// moment.
SoundBuffer AmbienceSynth::PassBy(float seconds, float passAt, float engineHz, float tyreLevel,
                                  std::uint32_t seed) const
{
    SoundBuffer b(rate_, seconds);
    Oscillator engine(Waveform::Saw, static_cast<float>(rate_));
    Noise noise(NoiseColour::Pink, seed);
    BiquadFilter tyre(FilterType::BandPass, static_cast<float>(rate_), 700.0f, 0.8f);
    BiquadFilter body(FilterType::LowPass, static_cast<float>(rate_), 600.0f, 1.0f);
    for (int i = 0; i < b.frames(); ++i)
    {
        const float t = b.TimeOf(i);
        // Distance in units of 22% of the clip. For 4 seconds that is 0.88 s, so 0.88 s before or
        // after the pass d is -1 or 1 and near is 0.5.
        const float d = (t - passAt) / (seconds * 0.22f);
        const float near = 1.0f / (1.0f + d * d);
        // Runs from about 1.07 on approach to 0.93 when leaving and is exactly 1 at passAt: a 125
        // Hz engine slides from roughly 134 to 116 Hz.
        const float doppler = 1.0f + 0.07f * (-std::tanh(2.0f * d));
        if ((i & 31) == 0)
            body.Set(300.0f + 1200.0f * near, 1.0f);
        // The engine and the tyres draw alternate samples from one noise source, so adding or
        // removing a draw changes both.
        const float rumble = body.Process(engine.Next(engineHz * doppler) + 0.2f * noise.Next());
        b.At(i) = (rumble + tyreLevel * tyre.Process(noise.Next())) * near;
    }
    return b;
}

SoundBank::Clip AmbienceSynth::Bike(int variant) const
{
    // The silent buffer serves the bell only; the engine variants replace it whole.
    SoundBuffer b(rate_, 4.0f);
    if (variant == 2)
    {
        // A bicycle bell: two rings.
        for (int k = 0; k < 2; ++k)
        {
            SoundBuffer ring = V::Bell(rate_, 0.9f, 2350.0f, 0.5f);
            for (int i = 0; i < ring.frames(); ++i)
                ring.At(i) *= 0.75f + 0.25f * std::sin(kTwoPi * 22.0f * ring.TimeOf(i));
            // The rings start at 0.3 and 0.58 s. Each is built for 0.9 s, so the second sounds
            // over the tail of the first.
            b.Mix(ring, 0.3f + 0.28f * k, 0.8f);
        }
        V::LowPass(b, 5000.0f);
    }
    else
    {
        // A scooter, then a motorbike: thinner and higher, deeper and louder.
        b = PassBy(4.0f, variant == 0 ? 1.9f : 2.1f, variant == 0 ? 125.0f : 78.0f, 0.3f,
                   400 + variant);
    }
    V::Finish(b, -3.0f, 0.2f, 0.4f);
    return b.ToClip("Ambient.Events.Bike.Clip." + std::to_string(variant));
}

SoundBank::Clip AmbienceSynth::Car(int variant) const
{
    // A small car, a van, and one that honks; each passes at its own pace.
    const float seconds = 4.0f + 0.6f * variant;
    // Variants 0, 1 and 2 last 4.0, 4.6 and 5.2 s and pass at 1.7, 2.2 and 2.7 s, with higher
    // engine pitch and less tyre noise each time.
    SoundBuffer b = PassBy(seconds, 1.7f + 0.5f * variant, 42.0f + 11.0f * variant,
                           1.6f - 0.4f * variant, 410 + variant);
    if (variant == 2)
    {
        // A short double honk as it nears.
        SoundBuffer horn(rate_, 0.5f);
        for (float f : {392.0f, 494.0f})
            for (int k = 0; k < 2; ++k)
                horn.Mix(V::Tone(rate_, 0.16f, Waveform::Square, f, f,
                                 Envelope::AttackHoldRelease(0.01f, 0.12f, 0.03f)),
                         0.22f * k, 0.3f);
        V::LowPass(horn, 1800.0f);
        // The honks end by 1.98 s, ahead of this variant's pass at 2.7 s.
        b.Mix(horn, 1.6f, 0.6f);
    }
    V::Finish(b, -3.0f, 0.3f, 0.5f);
    return b.ToClip("Ambient.Events.Car.Clip." + std::to_string(variant));
}

// A falling saw tone with a burst of noise, shaped by two band-passes side by side that stand for
// the throat's resonances. formantScale moves both resonances and leaves the pitch alone, so size
// and pitch can be set apart.
SoundBuffer AmbienceSynth::Bark(float f0, float formantScale, std::uint32_t seed) const
{
    const float len = 0.16f;
    SoundBuffer src = V::Tone(rate_, len, Waveform::Saw, f0 * 1.25f, f0 * 0.7f,
                              Envelope{{0, 0}, {0.012f, 1}, {len, 0, 0.5f}}, 0.6f);
    src.Mix(V::NoiseBurst(rate_, len, NoiseColour::White, 1500, 900, 0.7f,
                          Envelope::Percussive(0.005f, len - 0.005f), seed),
            0, 0.25f);
    SoundBuffer out(rate_, len);
    BiquadFilter f1(FilterType::BandPass, static_cast<float>(rate_), 750.0f * formantScale, 3.0f);
    BiquadFilter f2(FilterType::BandPass, static_cast<float>(rate_), 1650.0f * formantScale, 4.0f);
    for (int i = 0; i < out.frames(); ++i)
    {
        const float x = src.At(i);
        // Both filters take the same input; a tenth of the raw sound keeps some of what lies
        // between and above them.
        out.At(i) = f1.Process(x) + 0.6f * f2.Process(x) + 0.1f * x;
    }
    return out;
}

SoundBank::Clip AmbienceSynth::Dog(int variant) const
{
    // A dog a few gardens away: two to four barks.
    SoundBuffer b(rate_, 2.0f);
    SynthRandom random(500 + variant);
    const float f0 = 320.0f + 140.0f * variant;
    const float formant = 1.0f + 0.12f * variant;
    // Even with the longest gaps the fourth bark starts by 1.45 s and is over by 1.61 s, inside
    // the 2 second buffer. More barks or wider gaps need a longer one.
    const int barks = 2 + variant;
    float at = 0.1f;
    for (int k = 0; k < barks; ++k)
    {
        b.Mix(Bark(f0 * random.Range(0.95f, 1.08f), formant, 510 + 10 * variant + k), at,
              random.Range(0.7f, 1.0f));
        at += random.Range(0.28f, 0.45f);
    }
    V::LowPass(b, 3500.0f);
    V::Finish(b, -3.0f, 0.005f, 0.1f);
    return b.ToClip("Ambient.Events.Dog.Clip." + std::to_string(variant));
}

SoundBank::Clip AmbienceSynth::Motor() const
{
    // An engine turning over, catching and idling down.
    SoundBuffer b(rate_, 3.5f);
    Oscillator starter(Waveform::Saw, static_cast<float>(rate_));
    Noise noise(NoiseColour::Pink, 600);
    BiquadFilter body(FilterType::LowPass, static_cast<float>(rate_), 500.0f, 1.2f);
    double firingPhase = 0.0;
    for (int i = 0; i < b.frames(); ++i)
    {
        const float t = b.TimeOf(i);
        // Six firings a second while cranking, then a jump to 30 at 0.8 s that settles towards 14;
        // at 1.8 s it is about 17.6.
        const float firing = t < 0.8f ? 6.0f : 14.0f + 16.0f * std::exp(-(t - 0.8f) * 1.5f);
        // The phase is summed sample by sample because the rate changes; multiplying time by the
        // current rate would make it jump. p is the fraction since the last firing, so each pulse
        // starts at 1 and dies away before the next.
        firingPhase += firing / rate_;
        const float p = static_cast<float>(firingPhase - std::floor(firingPhase));
        const float pulse = std::exp(-p * 9.0f);
        const float crank = t < 0.8f ? 0.3f * starter.Next(180.0f + 40.0f * t) : 0.0f;
        b.At(i) = body.Process(pulse * noise.Next() * 2.0f + crank + 0.3f * pulse);
    }
    V::Finish(b, -3.0f, 0.05f, 0.6f);
    return b.ToClip("Ambient.Events.Motor");
}

SoundBank::Clip AmbienceSynth::Police() const
{
    // A siren several streets away: a slow wail, muffled by distance.
    SoundBuffer b(rate_, 5.0f);
    Oscillator tone(Waveform::Triangle, static_cast<float>(rate_));
    Envelope env{{0, 0}, {1.5f, 1.0f, 2.0f}, {3.5f, 1.0f}, {5.0f, 0.0f}};
    for (int i = 0; i < b.frames(); ++i)
    {
        const float t = b.TimeOf(i);
        // Starts at 0 and peaks after 1.1 s, so the pitch climbs from 650 to 1200 Hz and returns
        // every 2.2 s.
        const float wail = 0.5f - 0.5f * std::cos(kTwoPi * t / 2.2f);
        b.At(i) = tone.Next(650.0f + 550.0f * wail) * env.Value(t);
    }
    V::LowPass(b, 1800.0f);
    V::Finish(b, -3.0f, 0.05f, 0.3f);
    return b.ToClip("Ambient.Events.Police");
}

// Each blow is a short ringing tone with a click of noise at the same instant. The uneven gaps
// decide where the drill begins.
SoundBank::Clip AmbienceSynth::Workers() const
{
    // Someone fixing a fence: hammer blows, then a short drill.
    SoundBuffer b(rate_, 4.0f);
    SynthRandom random(700);
    float at = 0.1f;
    for (int k = 0; k < 6; ++k)
    {
        const float f = random.Range(380.0f, 460.0f);
        b.Mix(V::Tone(rate_, 0.15f, Waveform::Sine, f, f * 0.9f,
                      Envelope::Percussive(0.0005f, 0.14f, 0.25f)),
              at, 0.8f);
        b.Mix(V::NoiseBurst(rate_, 0.03f, NoiseColour::White, 2500, 2000, 2.0f,
                            Envelope::Percussive(0.0005f, 0.029f), 710 + k),
              at, 0.6f);
        at += random.Range(0.3f, 0.42f);
    }
    SoundBuffer drill = V::Tone(rate_, 1.0f, Waveform::Saw, 210, 230,
                                Envelope{{0, 0}, {0.1f, 1}, {0.8f, 1}, {1.0f, 0}});
    for (int i = 0; i < drill.frames(); ++i)
        drill.At(i) *= 0.7f + 0.3f * std::sin(kTwoPi * 31.0f * drill.TimeOf(i));
    V::LowPass(drill, 2200.0f, 1.5f);
    // After six gaps `at` lies between 1.9 and 2.62, so the drill starts by 2.92 s and its one
    // second still fits in the 4 second buffer.
    b.Mix(drill, at + 0.3f, 0.5f);
    V::LowPass(b, 4500.0f);
    V::Finish(b, -3.0f, 0.005f, 0.1f);
    // The name is spelled like the bank's slot, Workres, not like this method.
    return b.ToClip("Ambient.Events.Workres");
}

}  // namespace game
