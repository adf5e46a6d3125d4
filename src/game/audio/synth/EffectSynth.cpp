/*
 * Renders the game's short effects in code and stores them in a SoundBank. Most effects follow one
 * path: tones, bells and noise bursts are mixed into a buffer at chosen start times, the mix is
 * filtered or saturated where needed, then Finish runs and the buffer becomes a named clip.
 * Pitches for the musical sounds come from Note. The effects share only the sample rate, so each
 * can be rendered alone and in any order. Noise seeds are fixed constants or derived from the clip
 * index.
 */
#include "game/audio/synth/EffectSynth.h"

#include <cmath>

#include "game/audio/synth/SynthVoices.h"

namespace game
{
namespace
{
using V = SynthVoices;

float Note(float semitonesFromA4)
{
    // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
    // Fractions are allowed and are used for slight glides.
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}
}  // namespace

void EffectSynth::Fill(SoundBank& bank) const
{
    // The two clip lists are appended to, so they are cleared first; without that a second Fill
    // would double them. The other slots are simply overwritten.
    bank.Ticks.Clip.clear();
    for (int i = 0; i < SoundBank::kTickCount; ++i) bank.Ticks.Clip.push_back(Tick(i));
    bank.DefaultJump.Up = JumpUp();
    bank.DefaultJump.Down = JumpDown();
    bank.PickUps.Diamond = Diamond();
    bank.PickUps.Perfect = Perfect();
    bank.PickUps.Magnet = Magnet();
    bank.PickUps.TimeUp = TimeUp();
    bank.PickUps.TimeDown = TimeDown();
    bank.PickUps.AimLine = AimLine();
    bank.FailCrash = FailCrash();
    bank.FailStinger = FailStinger();
    bank.BestScore = BestScore();
    bank.ButtonClick = ButtonClick();
    bank.Pole.Piece.Clip.clear();
    for (int i = 0; i < SoundBank::kPieceCount; ++i) bank.Pole.Piece.Clip.push_back(PoleCrack(i));
    bank.Pole.Fall = PoleFall();
    bank.Pole.FallSamePlatform = FallSamePlatform();
}

// Index 0 sounds at about 1047 Hz and index 1 at about 1175 Hz. The partial an octave up and the
// 12 ms noise click move or reseed with the index too, so the ticks stay related without being
// copies.
SoundBank::Clip EffectSynth::Tick(int index) const
{
    // A wooden tick a whole tone higher at each mark of the pull.
    const float f = Note(15.0f + 2.0f * index);
    SoundBuffer b = V::Tone(rate_, 0.07f, Waveform::Sine, f, f * 0.98f,
                            Envelope::Percussive(0.001f, 0.065f, 0.25f));
    b.Mix(V::Tone(rate_, 0.05f, Waveform::Sine, f * 2.0f, f * 2.0f,
                  Envelope::Percussive(0.001f, 0.03f, 0.2f)),
          0, 0.3f);
    b.Mix(V::NoiseBurst(rate_, 0.012f, NoiseColour::White, 3000, 3000, 1.2f,
                        Envelope::Percussive(0.0005f, 0.011f), 11 + index),
          0, 0.4f);
    V::Finish(b, -9.0f, 0.0008f, 0.01f);
    return b.ToClip("Ticks.Clip." + std::to_string(index));
}

SoundBank::Clip EffectSynth::JumpUp() const
{
    // A soft rising "fwip": a sine glide with a breath of noise.
    SoundBuffer b = V::Tone(rate_, 0.2f, Waveform::Triangle, 260, 720,
                            Envelope{{0, 0}, {0.02f, 1}, {0.2f, 0, 0.5f}}, 0.7f);
    // The noise sweeps upward along with the tone and lasts the same 0.2 s, so the two are heard
    // as one movement.
    b.Mix(V::NoiseBurst(rate_, 0.2f, NoiseColour::Pink, 600, 2400, 1.5f,
                        Envelope{{0, 0}, {0.05f, 1}, {0.2f, 0, 0.6f}}, 21),
          0, 0.5f);
    V::Finish(b, -4.0f);
    return b.ToClip("DefaultJump.Up");
}

SoundBank::Clip EffectSynth::JumpDown() const
{
    // A padded landing thump.
    SoundBuffer b = V::Tone(rate_, 0.18f, Waveform::Sine, 150, 62,
                            Envelope::Percussive(0.003f, 0.17f, 0.4f), 0.5f);
    // The noise covers less than half of the tone's 0.18 s, giving a soft contact first and then
    // only the falling low note.
    b.Mix(V::NoiseBurst(rate_, 0.08f, NoiseColour::Brown, 400, 200, 0.9f,
                        Envelope::Percussive(0.002f, 0.075f), 22),
          0, 0.6f);
    V::Finish(b, -3.0f);
    return b.ToClip("DefaultJump.Down");
}

SoundBank::Clip EffectSynth::Diamond() const
{
    // Two bright bell strikes a fifth apart.
    SoundBuffer b(rate_, 0.55f);
    b.Mix(V::Bell(rate_, 0.45f, Note(31), 0.35f), 0.0f, 0.8f);
    // Seven semitones above the first strike, about 3951 Hz against 2637. It starts 0.07 s later
    // and ends at 0.52 s, inside the 0.55 s buffer.
    b.Mix(V::Bell(rate_, 0.45f, Note(38), 0.35f), 0.07f, 0.7f);
    V::Finish(b, -4.0f, 0.001f, 0.05f);
    return b.ToClip("PickUps.Diamond");
}

SoundBank::Clip EffectSynth::Perfect() const
{
    // A quick rising major arpeggio of soft bells.
    SoundBuffer b(rate_, 0.8f);
    // Root, major third, fifth and octave: 0, 4, 7 and 12 semitones above the first. The last bell
    // starts at 0.18 s and ends at 0.68 s, so the 0.8 s buffer holds its whole tail.
    const float steps[] = {15, 19, 22, 27};
    for (int i = 0; i < 4; ++i) b.Mix(V::Bell(rate_, 0.5f, Note(steps[i]), 0.3f), 0.06f * i, 0.7f);
    V::Finish(b, -3.0f, 0.001f, 0.08f);
    return b.ToClip("PickUps.Perfect");
}

SoundBank::Clip EffectSynth::Magnet() const
{
    // Frozen rotation: a shimmering hum that settles, with a little vibrato.
    SoundBuffer b(rate_, 0.6f);
    // Each partial needs its own oscillator, because the two run at different frequencies and must
    // each keep a phase of their own.
    Oscillator a(Waveform::Sine, static_cast<float>(rate_)),
        c(Waveform::Sine, static_cast<float>(rate_));
    Envelope env{{0, 0}, {0.03f, 1}, {0.35f, 0.7f}, {0.6f, 0, 0.6f}};
    for (int i = 0; i < b.frames(); ++i)
    {
        const float t = b.TimeOf(i);
        // The centre drifts from 520 to 616 Hz over the 0.6 s, with a 12 Hz swing either side nine
        // times a second. The second partial follows at 1.5 times this, so the interval stays a
        // fifth throughout.
        const float f = 520.0f + 160.0f * t + 12.0f * std::sin(6.28318f * 9.0f * t);
        b.At(i) = (a.Next(f) + 0.4f * c.Next(f * 1.5f)) * env.Value(t);
    }
    V::Finish(b, -4.0f);
    return b.ToClip("PickUps.Magnet");
}

SoundBank::Clip EffectSynth::TimeUp() const
{
    // Longer pole time: two rising notes.
    SoundBuffer b(rate_, 0.45f);
    b.Mix(V::Tone(rate_, 0.18f, Waveform::Triangle, Note(7), Note(7),
                  Envelope::Percussive(0.005f, 0.17f, 0.5f)),
          0.0f);
    // Starts 0.06 s before the first note ends, so the two join without a gap. It is seven
    // semitones higher, and the extra 0.3 bends it slightly upward.
    b.Mix(V::Tone(rate_, 0.25f, Waveform::Triangle, Note(14), Note(14.3f),
                  Envelope::Percussive(0.005f, 0.24f, 0.5f)),
          0.12f);
    V::Finish(b, -4.0f);
    return b.ToClip("PickUps.TimeUp");
}

SoundBank::Clip EffectSynth::TimeDown() const
{
    // Shorter pole time: the same two notes falling, a little duller.
    SoundBuffer b(rate_, 0.45f);
    b.Mix(V::Tone(rate_, 0.18f, Waveform::Triangle, Note(14), Note(14),
                  Envelope::Percussive(0.005f, 0.17f, 0.5f)),
          0.0f);
    // Nine semitones below the first note, about 587 Hz after 988, and it sinks a further 0.4 of a
    // semitone, the reverse of the bend in TimeUp.
    b.Mix(V::Tone(rate_, 0.25f, Waveform::Triangle, Note(5), Note(4.6f),
                  Envelope::Percussive(0.005f, 0.24f, 0.5f)),
          0.12f);
    V::LowPass(b, 2500.0f);
    V::Finish(b, -4.0f);
    return b.ToClip("PickUps.TimeDown");
}

SoundBank::Clip EffectSynth::AimLine() const
{
    // Longer aim line: a bright upward zip.
    SoundBuffer b = V::Tone(rate_, 0.32f, Waveform::Saw, 300, 1800,
                            Envelope{{0, 0}, {0.01f, 1}, {0.25f, 0.6f}, {0.32f, 0}}, 1.2f);
    // Filtering comes before the bell is mixed in, so it tames the saw's upper harmonics and
    // leaves the bell bright.
    V::LowPass(b, 3500.0f, 1.2f);
    b.Mix(V::Bell(rate_, 0.3f, Note(34), 0.2f), 0.22f, 0.35f);
    V::Finish(b, -5.0f);
    return b.ToClip("PickUps.AimLine");
}

SoundBank::Clip EffectSynth::FailCrash() const
{
    // Landing in a heap below the poles: a thud, a crunch and a rattle.
    SoundBuffer b(rate_, 0.9f);
    b.Mix(V::Tone(rate_, 0.4f, Waveform::Sine, 110, 40, Envelope::Percussive(0.003f, 0.39f, 0.35f),
                  0.5f),
          0, 1.0f);
    b.Mix(V::NoiseBurst(rate_, 0.5f, NoiseColour::Pink, 2500, 300, 0.8f,
                        Envelope::Percussive(0.002f, 0.48f, 0.3f), 31),
          0, 1.2f);
    // Five rattles, each higher and quieter than the last. The i % 2 term makes the spacing
    // uneven: they start at 0.08, 0.19, 0.26, 0.37 and 0.44 s, with levels falling from 0.6 to
    // 0.28.
    for (int i = 0; i < 5; ++i)
        b.Mix(
            V::NoiseBurst(rate_, 0.06f, NoiseColour::White, 1800.0f + 500.0f * i,
                          1500.0f + 400.0f * i, 4.0f, Envelope::Percussive(0.001f, 0.055f), 40 + i),
            0.08f + 0.09f * i + 0.02f * (i % 2), 0.6f - 0.08f * i);
    // Saturation changes the level of the whole mix, so it has to come before Finish.
    V::Saturate(b, 1.5f);
    V::Finish(b, -2.0f, 0.001f, 0.1f);
    return b.ToClip("FailCrash");
}

SoundBank::Clip EffectSynth::FailStinger() const
{
    // A descending "wah-wah-waah" on a muted brass-like tone.
    SoundBuffer b(rate_, 1.2f);
    const float notes[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i)
    {
        const float len = i == 2 ? 0.6f : 0.25f;
        // Twelve semitones down puts the notes at about 247, 233 and 220 Hz. The last is held
        // longer and slides 6% flat, to about 207 Hz.
        const float f = Note(notes[i] - 12);
        // Envelope times scale with len so that one shape fits both lengths. The short notes last
        // 0.25 s in steps of 0.27 s, which leaves a small gap between them.
        b.Mix(V::Tone(rate_, len, Waveform::Saw, f, i == 2 ? f * 0.94f : f,
                      Envelope{{0, 0}, {0.03f, 1}, {len * 0.7f, 0.7f}, {len, 0, 0.6f}}),
              0.27f * i);
    }
    V::LowPass(b, 1400.0f, 2.0f);
    V::Finish(b, -3.0f, 0.002f, 0.1f);
    return b.ToClip("FailStinger");
}

SoundBank::Clip EffectSynth::BestScore() const
{
    // A short fanfare: a rising triad and a held bright chord.
    SoundBuffer b(rate_, 1.4f);
    const float steps[] = {3, 7, 10};
    // The notes start at 0, 0.12 and 0.24 s; the last ends at 0.40 s, just after the chord enters
    // at 0.38 s, so the fanfare has no hole in it.
    for (int i = 0; i < 3; ++i)
        b.Mix(V::Tone(rate_, 0.16f, Waveform::Square, Note(steps[i]), Note(steps[i]),
                      Envelope::Percussive(0.005f, 0.15f, 0.6f)),
              0.12f * i, 0.5f);
    // The same triad one octave higher. The bell that follows doubles its root another octave up,
    // at Note(27).
    for (float s : {15.0f, 19.0f, 22.0f})
        b.Mix(V::Tone(rate_, 0.9f, Waveform::Triangle, Note(s), Note(s),
                      Envelope{{0, 0}, {0.02f, 1}, {0.5f, 0.6f}, {0.9f, 0, 0.5f}}),
              0.38f, 0.5f);
    b.Mix(V::Bell(rate_, 0.8f, Note(27), 0.4f), 0.38f, 0.4f);
    V::LowPass(b, 6000.0f);
    V::Finish(b, -3.0f, 0.002f, 0.15f);
    return b.ToClip("BestScore");
}

SoundBank::Clip EffectSynth::ButtonClick() const
{
    // A soft plastic click.
    SoundBuffer b = V::Tone(rate_, 0.05f, Waveform::Sine, 1800, 1200,
                            Envelope::Percussive(0.0005f, 0.045f, 0.2f));
    // The noise fills only the first 15 ms, so it marks the contact while the falling sine gives
    // the click its body.
    b.Mix(V::NoiseBurst(rate_, 0.015f, NoiseColour::White, 4000, 2500, 1.0f,
                        Envelope::Percussive(0.0005f, 0.014f), 51),
          0, 0.5f);
    V::Finish(b, -8.0f, 0.0005f, 0.008f);
    return b.ToClip("ButtonClick");
}

SoundBank::Clip EffectSynth::PoleCrack(int index) const
{
    // Splintering wood: a few sharp band-passed snaps over a low creak.
    const float len = 0.22f + 0.03f * index;
    SoundBuffer b(rate_, len);
    SynthRandom random(100 + index);
    // Cycles through 3, 4 and 5 snaps as the index grows, so neighbouring cracks differ in rhythm
    // as well as in length.
    const int snaps = 3 + index % 3;
    for (int s = 0; s < snaps; ++s)
    {
        // The first snap is forced to time 0 so that the crack answers at once. Its random value
        // is still drawn, so changing this condition to skip the draw would shift every later
        // value. The rest fall in the first half of the clip, leaving room for their 0.05 s.
        const float at = random.Range(0.0f, len * 0.5f) * (s == 0 ? 0.0f : 1.0f);
        const float f = random.Range(900.0f, 2600.0f) * (1.0f + 0.05f * index);
        // There are at most five snaps, so s stays below 10 and no two cracks share a noise seed:
        // index 0 uses 200 to 202, index 1 uses 210 to 213.
        b.Mix(V::NoiseBurst(rate_, 0.05f, NoiseColour::White, f, f * 0.7f, 3.0f,
                            Envelope::Percussive(0.0005f, 0.045f, 0.25f), 200 + 10 * index + s),
              at, s == 0 ? 1.0f : random.Range(0.4f, 0.8f));
    }
    b.Mix(V::Tone(rate_, len, Waveform::Saw, 95.0f + 8.0f * index, 70.0f,
                  Envelope{{0, 0}, {0.01f, 0.5f}, {len, 0, 0.5f}}),
          0, 0.25f);
    V::LowPass(b, 6000.0f);
    V::Finish(b, -3.0f, 0.0005f, 0.03f);
    return b.ToClip("Pole.Piece.Clip." + std::to_string(index));
}

SoundBank::Clip EffectSynth::PoleFall() const
{
    // The pole gives way: a long creak, a falling whoosh and a distant crash.
    SoundBuffer b(rate_, 1.3f);
    b.Mix(V::Tone(rate_, 0.5f, Waveform::Saw, 140, 90,
                  Envelope{{0, 0}, {0.05f, 0.6f}, {0.5f, 0, 0.5f}}),
          0, 0.35f);
    // Swells for 0.5 s from its start at 0.2 s, so it peaks at 0.7 s and fades out by 0.9 s, just
    // after the crash begins at 0.85 s.
    b.Mix(V::NoiseBurst(rate_, 0.7f, NoiseColour::Pink, 1800, 400, 1.2f,
                        Envelope{{0, 0}, {0.5f, 1, 2.0f}, {0.7f, 0}}, 61),
          0.2f, 0.8f);
    // The thud and the noise below share the start time 0.85 s and must move together to be heard
    // as one impact. Both end at 1.25 s, inside the 1.3 s buffer.
    b.Mix(V::Tone(rate_, 0.4f, Waveform::Sine, 90, 45, Envelope::Percussive(0.003f, 0.39f, 0.35f),
                  0.5f),
          0.85f, 0.8f);
    b.Mix(V::NoiseBurst(rate_, 0.4f, NoiseColour::Brown, 900, 250, 0.8f,
                        Envelope::Percussive(0.002f, 0.39f, 0.3f), 62),
          0.85f, 0.9f);
    V::LowPass(b, 4000.0f);
    V::Finish(b, -3.0f, 0.005f, 0.1f);
    return b.ToClip("Pole.Fall");
}

SoundBank::Clip EffectSynth::FallSamePlatform() const
{
    // Back on a pole already reached: a hollow wooden knock.
    SoundBuffer b =
        V::Tone(rate_, 0.3f, Waveform::Sine, 220, 180, Envelope::Percussive(0.001f, 0.29f, 0.3f));
    // 520 Hz is not a whole multiple of 220, so the two tones do not merge into one musical note,
    // and the upper one dies away first, as in struck wood.
    b.Mix(
        V::Tone(rate_, 0.2f, Waveform::Sine, 520, 480, Envelope::Percussive(0.001f, 0.15f, 0.25f)),
        0, 0.4f);
    b.Mix(V::NoiseBurst(rate_, 0.03f, NoiseColour::White, 2000, 1500, 2.0f,
                        Envelope::Percussive(0.0005f, 0.028f), 71),
          0, 0.3f);
    V::Finish(b, -4.0f, 0.0005f, 0.03f);
    return b.ToClip("Pole.FallSamePlatform");
}

}  // namespace game
