/*
 * Changes the sample rate of audio by summing source frames around each output position, weighted
 * by a windowed sinc. The clip overload unpacks the samples, passes them to the vector overload
 * for filtering and wraps the result in a new clip.
 */
#include "engine/audio/Resampler.h"

#include <cmath>
#include <cstdint>

namespace engine
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kKaiserBeta = 8.6;

// Sums the power series, deriving each term from the last, and stops once a term no longer
// matters.
double BesselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum)
            break;
    }
    return sum;
}

double Kaiser(double x, double halfWidth)
{
    double r = x / halfWidth;
    // The early return also keeps the square root's argument positive.
    if (r <= -1.0 || r >= 1.0)
        return 0.0;
    // Dividing by the value at the centre scales the window's peak to 1.
    return BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / BesselI0(kKaiserBeta);
}

double Sinc(double x)
{
    // The limit at zero is 1; the formula below would divide zero by zero.
    if (std::fabs(x) < 1e-9)
        return 1.0;
    return std::sin(kPi * x) / (kPi * x);
}
}  // namespace

std::vector<float> Resampler::Convert(const std::vector<float>& in, int channels, int sourceRate,
                                      int targetRate)
{
    if (channels <= 0 || sourceRate <= 0 || targetRate <= 0)
        return {};
    const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
    if (sourceRate == targetRate)
        return in;
    // Rounds up so the tail is kept: 100 frames from 44100 to 48000 Hz give 109.
    const std::int64_t outFrames = (inFrames * targetRate + sourceRate - 1) / sourceRate;
    // Cut-off relative to the source rate; widen the kernel when downsampling.
    const double cutoff =
        sourceRate > targetRate ? static_cast<double>(targetRate) / sourceRate : 1.0;
    // Going from 96000 to 48000 Hz halves the cut-off and widens the kernel to 32 source frames on
    // each side.
    const double halfWidth = kHalfTaps / cutoff;
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels), 0.0f);
    std::vector<double> acc(channels);
    for (std::int64_t i = 0; i < outFrames; ++i)
    {
        // Exact source position: i * source / target, split into integer and fraction.
        const std::int64_t num = i * sourceRate;
        const std::int64_t base = num / targetRate;
        const double frac = static_cast<double>(num % targetRate) / targetRate;
        const double t = static_cast<double>(base) + frac;
        const std::int64_t first = static_cast<std::int64_t>(std::floor(t - halfWidth)) + 1;
        const std::int64_t last = static_cast<std::int64_t>(std::floor(t + halfWidth));
        for (int c = 0; c < channels; ++c) acc[c] = 0.0;
        for (std::int64_t k = first; k <= last; ++k)
        {
            // Frames beyond either end of the clip count as silence.
            if (k < 0 || k >= inFrames)
                continue;
            const double d = t - static_cast<double>(k);
            // The cutoff factor offsets the wider kernel, which sums more frames, so the level
            // stays the same.
            const double w = cutoff * Sinc(cutoff * d) * Kaiser(d, halfWidth);
            for (int c = 0; c < channels; ++c)
                acc[c] += w * in[static_cast<std::size_t>(k * channels + c)];
        }
        for (int c = 0; c < channels; ++c)
            out[static_cast<std::size_t>(i * channels + c)] = static_cast<float>(acc[c]);
    }
    return out;
}

AudioClipPtr Resampler::Convert(const AudioClipPtr& clip, int targetRate)
{
    if (!clip || clip->frequency() == targetRate)
        return clip;
    return std::make_shared<AudioClip>(
        clip->name(), targetRate, clip->channels(),
        Convert(clip->ToFloats(), clip->channels(), clip->frequency(), targetRate));
}

}  // namespace engine
