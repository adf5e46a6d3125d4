#pragma once
// A second-order IIR filter (the usual audio cookbook forms). Its
// parameters may change every sample for sweeps.
namespace game
{

enum class FilterType
{
    LowPass,
    HighPass,
    BandPass,
    Peak
};

class BiquadFilter
{
public:
    BiquadFilter(FilterType type, float sampleRate, float frequency, float q = 0.707f,
                 float gainDb = 0.0f);

    void Set(float frequency, float q, float gainDb = 0.0f);
    float Process(float x);

private:
    FilterType type_;
    float rate_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace game
