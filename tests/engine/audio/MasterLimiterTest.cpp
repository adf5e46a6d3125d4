// The master limiter on signals whose answer is known: under the ceiling it
// only delays, over it no sample passes the ceiling and the gain moves
// smoothly down and back up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/MasterLimiter.h"

namespace
{
using engine::MasterLimiter;
constexpr int kRate = 48000;
constexpr float kPi = 3.14159265f;

// Interleaved stereo: a sine of `amplitude`, with `burst` times louder
// frames in [burstFrom, burstTo).
std::vector<float> Signal(int frames, float amplitude, float burst = 1.0f, int burstFrom = 0,
                          int burstTo = 0)
{
    std::vector<float> s(static_cast<std::size_t>(2 * frames));
    for (int i = 0; i < frames; ++i)
    {
        float v = amplitude * std::sin(2.0f * kPi * 440.0f * static_cast<float>(i) / kRate);
        if (i >= burstFrom && i < burstTo)
            v *= burst;
        s[static_cast<std::size_t>(2 * i)] = v;
        s[static_cast<std::size_t>(2 * i + 1)] = -0.5f * v;
    }
    return s;
}

struct LoudCase
{
    const char* name;
    float amplitude;
    float burst;  // a burst this much louder in the middle, 1 = none
};

class Limiting : public ::testing::TestWithParam<LoudCase>
{
};

TEST_P(Limiting, NoSampleLeavesAboveTheCeilingAndTheGainNeverSteps)
{
    const LoudCase& c = GetParam();
    MasterLimiter limiter;
    limiter.Configure(-1.0f, 0.1f, kRate);
    const int frames = kRate;
    std::vector<float> s = Signal(frames, c.amplitude, c.burst, kRate / 3, kRate / 2);
    float lastGain = 1.0f;
    float worstStep = 0.0f;
    float peak = 0.0f;
    // In mixer-sized blocks, as the audio system calls it.
    for (int at = 0; at < frames; at += 800)
        for (int i = at; i < std::min(frames, at + 800); ++i)
        {
            limiter.Process(s.data() + 2 * i, 1);
            worstStep = std::max(worstStep, std::fabs(limiter.lastGain() - lastGain));
            lastGain = limiter.lastGain();
            peak = std::max({peak, std::fabs(s[static_cast<std::size_t>(2 * i)]),
                             std::fabs(s[static_cast<std::size_t>(2 * i + 1)])});
        }
    EXPECT_LE(peak, limiter.ceiling() * (1.0f + 1e-6f));
    EXPECT_GT(peak, limiter.ceiling() * 0.95f) << "limited to the ceiling, not far below";
    // The steepest gain change between two frames: a step would click.
    EXPECT_LT(worstStep, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Signals, Limiting,
                         ::testing::Values(LoudCase{"SteadyOver", 1.4f, 1.0f},
                                           LoudCase{"BurstOverQuietSine", 0.5f, 3.0f},
                                           LoudCase{"BurstOverLoudSine", 0.95f, 2.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MasterLimiter, UnderTheCeilingItOnlyDelaysByItsWindow)
{
    MasterLimiter limiter;
    limiter.Configure(-1.0f, 0.1f, kRate);
    const std::vector<float> in = Signal(4000, 0.8f);
    std::vector<float> out = in;
    limiter.Process(out.data(), 4000);
    const int delay = MasterLimiter::kWindow - 1;
    for (int i = 0; i < delay; ++i) EXPECT_EQ(out[static_cast<std::size_t>(2 * i)], 0.0f);
    for (int i = delay; i < 4000; ++i)
        ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(2 * i + 1)],
                        in[static_cast<std::size_t>(2 * (i - delay) + 1)])
            << "frame " << i;
}

TEST(MasterLimiter, AfterAPeakTheGainComesBackWithTheRelease)
{
    MasterLimiter limiter;
    limiter.Configure(-1.0f, 0.1f, kRate);
    std::vector<float> s = Signal(kRate, 0.5f, 4.0f, 1000, 1100);
    limiter.Process(s.data(), 1200);
    EXPECT_LT(limiter.lastGain(), 0.6f);
    limiter.Process(s.data() + 2 * 1200, kRate / 20);  // 50 ms: on its way back
    EXPECT_GT(limiter.lastGain(), 0.6f);
    EXPECT_LT(limiter.lastGain(), 0.95f);
    limiter.Process(s.data() + 2 * (1200 + kRate / 20), kRate / 2);
    EXPECT_GT(limiter.lastGain(), 0.99f);
}

TEST(MasterLimiter, OffItLeavesTheSignalAlone)
{
    MasterLimiter limiter;
    std::vector<float> s = Signal(500, 1.5f);
    const std::vector<float> in = s;
    limiter.Process(s.data(), 500);
    EXPECT_EQ(s, in);
}

}  // namespace
