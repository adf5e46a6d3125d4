/*
 * Turns one random draw per call into a noise sample, either passed through or shaped by filter
 * state kept between calls. The same seed and colour therefore repeat the same sequence.
 */
#include "game/audio/synth/Noise.h"

namespace game
{

float Noise::Next()
{
    const float white = random_.Bipolar();
    switch (colour_)
    {
        case NoiseColour::White:
            return white;
        case NoiseColour::Pink:
        {
            // Sum of first-order filters approximating -3 dB/octave.
            b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
            b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
            b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
            b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
            b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
            b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
            const float pink =
                b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
            // Stored after the sum, so the next call adds this draw one sample late.
            b_[6] = white * 0.115926f;
            return pink * 0.11f;
        }
        case NoiseColour::Brown:
            // Leaky integrator so it stays centred.
            brown_ = 0.996f * brown_ + 0.06f * white;
            return brown_ * 2.5f;
    }
    return white;
}

}  // namespace game
