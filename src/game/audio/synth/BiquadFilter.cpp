/*
 * Turns a filter type, frequency, q and gain into five normalised coefficients and runs samples
 * through them one at a time. The constructor goes through Set, so both share one calculation. Set
 * leaves the past inputs and outputs alone, so a sweep can retune between Process calls without
 * restarting the filter.
 */
#include "game/audio/synth/BiquadFilter.h"

#include <algorithm>
#include <cmath>

namespace game
{

BiquadFilter::BiquadFilter(FilterType type, float sampleRate, float frequency, float q,
                           float gainDb)
    : type_(type), rate_(sampleRate)
{
    Set(frequency, q, gainDb);
}

void BiquadFilter::Set(float frequency, float q, float gainDb)
{
    // Keeps w strictly between 0 and pi, so alpha stays above zero: at a 44100 Hz rate, a request
    // for 22050 becomes 19845.
    const float f = std::clamp(frequency, 10.0f, rate_ * 0.45f);
    const float w = 6.28318530718f * f / rate_;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type_)
    {
        case FilterType::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case FilterType::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case FilterType::BandPass:
            // Unity gain at the centre.
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            a0 = 1 + alpha;
            a1 = -2 * cw;
            a2 = 1 - alpha;
            break;
        case FilterType::Peak:
        {
            // +6 dB gives A of about 1.41 and a centre gain of A squared, about 2. At 0 dB the b
            // and a terms match and the input passes unchanged.
            const float A = std::pow(10.0f, gainDb / 40.0f);
            b0 = 1 + alpha * A;
            b1 = -2 * cw;
            b2 = 1 - alpha * A;
            a0 = 1 + alpha / A;
            a1 = -2 * cw;
            a2 = 1 - alpha / A;
            break;
        }
    }
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float BiquadFilter::Process(float x)
{
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; the other way round both would hold x.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace game
