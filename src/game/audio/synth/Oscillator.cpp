/*
 * Reads one waveform sample from a phase counted in cycles, then advances it by frequency over
 * sample rate. Edges are softened over one step on each side, and the triangle is integrated from
 * the softened square.
 */
#include "game/audio/synth/Oscillator.h"

#include <cmath>

namespace game
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;

// Smooths a unit step at phase 0 over one sample each side.
float PolyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

float Oscillator::Next(float frequency)
{
    const float dt = std::fabs(frequency) / rate_;
    float out = 0.0f;
    switch (wave_)
    {
        case Waveform::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Waveform::Saw:
            // At the wrap the plain saw jumps from 1 to -1; the correction is 1 just before and -1
            // just after, so both sides meet at 0.
            out = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
            break;
        case Waveform::Square:
        case Waveform::Triangle:
        {
            float shifted = phase_ + (1.0f - width_);
            shifted -= std::floor(shifted);
            out = (phase_ < width_ ? 1.0f : -1.0f) + PolyBlep(phase_, dt) - PolyBlep(shifted, dt);
            // At width 0.5 half a cycle lasts 0.5 / dt samples, each adding about 4 * dt, so the
            // swing stays near 2 whatever the frequency.
            if (wave_ == Waveform::Triangle)
            {
                // Leaky integration of the square gives a band-limited triangle.
                triangleState_ = dt * out * 4.0f + (1.0f - 0.5f * dt) * triangleState_;
                out = triangleState_;
            }
            break;
        }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return out;
}

}  // namespace game
