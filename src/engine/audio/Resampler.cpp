#include "engine/audio/Resampler.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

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
    if (std::fabs(x) < 1e-9)
        return 1.0;
    return std::sin(kPi * x) / (kPi * x);
}

// The filter's weights for a source position `frac` past a frame: the taps
// at frames first..first + weights.size() - 1, relative to that frame.
struct Kernel
{
    std::int64_t first = 0;
    std::vector<double> weights;
};

// Fills `kernel` (its storage reused) for the position `frac`.
void KernelAt(double frac, double cutoff, double halfWidth, Kernel& kernel)
{
    kernel.weights.clear();
    kernel.first = static_cast<std::int64_t>(std::floor(frac - halfWidth)) + 1;
    const std::int64_t last = static_cast<std::int64_t>(std::floor(frac + halfWidth));
    for (std::int64_t j = kernel.first; j <= last; ++j)
    {
        const double d = frac - static_cast<double>(j);
        kernel.weights.push_back(cutoff * Sinc(cutoff * d) * Kaiser(d, halfWidth));
    }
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
    const std::int64_t outFrames = (inFrames * targetRate + sourceRate - 1) / sourceRate;
    // Cut-off relative to the source rate; widen the kernel when downsampling.
    const double cutoff =
        sourceRate > targetRate ? static_cast<double>(targetRate) / sourceRate : 1.0;
    const double halfWidth = kHalfTaps / cutoff;
    // Output frame i sits at source frame i * source / target. Its fraction
    // repeats every target / gcd frames, so each of those phases' kernels is
    // worked out once: the sine and the Bessel sums of every tap, per frame,
    // were most of the time a clip took. Rates with more phases than the
    // table holds work each kernel out in place.
    constexpr std::int64_t kMostPhases = 4096;
    const std::int64_t step = std::gcd(sourceRate, targetRate);
    const std::int64_t phases = targetRate / step;
    std::vector<Kernel> table;
    if (phases <= kMostPhases)
    {
        table.resize(static_cast<std::size_t>(phases));
        for (std::int64_t p = 0; p < phases; ++p)
            KernelAt(static_cast<double>(p * step) / targetRate, cutoff, halfWidth,
                     table[static_cast<std::size_t>(p)]);
    }
    std::vector<float> out(static_cast<std::size_t>(outFrames * channels), 0.0f);
    std::vector<double> acc(channels);
    Kernel own;
    for (std::int64_t i = 0; i < outFrames; ++i)
    {
        // Exact source position: i * source / target, split into integer and fraction.
        const std::int64_t num = i * sourceRate;
        const std::int64_t base = num / targetRate;
        const std::int64_t rest = num % targetRate;
        if (table.empty())
            KernelAt(static_cast<double>(rest) / targetRate, cutoff, halfWidth, own);
        const Kernel& kernel = table.empty() ? own : table[static_cast<std::size_t>(rest / step)];
        for (int c = 0; c < channels; ++c) acc[c] = 0.0;
        for (std::size_t n = 0; n < kernel.weights.size(); ++n)
        {
            const std::int64_t k = base + kernel.first + static_cast<std::int64_t>(n);
            if (k < 0 || k >= inFrames)
                continue;
            for (int c = 0; c < channels; ++c)
                acc[c] += kernel.weights[n] * in[static_cast<std::size_t>(k * channels + c)];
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
