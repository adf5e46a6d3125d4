// The audio engine on the headless clock: sources advance and end with the
// frame time, the mixer's gains apply, and the capture file holds the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Resampler.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace
{
// Drives the audio system by hand and checks the samples that come out. A test makes sources on
// game objects, starts them and calls Step, which runs one engine frame and then mixes 800 frames
// of sound; the fixture's tap gathers the mixed stereo output, so a moment in time becomes an
// index into it. Clip lengths are chosen to end on whole steps, which lets the tests name the
// exact frame where sound stops. The clip and resampler tests at the end need neither the engine
// nor the mixer.
constexpr int kRate = 48000;
constexpr double kDt = 1.0 / 60.0;  // 800 frames at 48 kHz

// The length is cut to whole samples: 0.5 s at 48000 Hz gives 24000, which is 30 steps.
AudioClipPtr Constant(float value, float seconds, int rate = kRate)
{
    return std::make_shared<AudioClip>(
        "const", rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

AudioClipPtr Sine(float hz, float seconds, int rate, float amplitude = 0.5f)
{
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
    return std::make_shared<AudioClip>("sine", rate, 1, std::move(s));
}

class AudioTest : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        AudioSystem::Instance().Init(true, kRate);
        AudioSystem::Instance().SetTap(&tap_);
    }
    void TearDown() override
    {
        // The tap is taken away first because the audio system holds a pointer to tap_, which dies
        // with the fixture.
        AudioSystem::Instance().SetTap(nullptr);
        EngineFixture::TearDown();
        AudioSystem::Instance().Shutdown();
    }
    // One game frame, then its audio, as the app's loop does.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            Engine::Instance().Frame(kDt);
            AudioSystem::Instance().Mix(static_cast<float>(kDt));
        }
    }
    // The game object owns the source, so callers hold only a reference. The source does not play
    // until a test calls Play.
    AudioSource& NewSource(AudioClipPtr clip)
    {
        auto& source = GameObject::Create("speaker").AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }
    float Left(std::size_t frame) const { return tap_[2 * frame]; }
    // Interleaved left and right samples, growing with each Mix and not cleared between steps, so
    // size() / 2 is the number of frames heard so far.
    std::vector<float> tap_;
};

TEST_F(AudioTest, AClipPlaysForItsLengthThenReportsNotPlaying)
{
    AudioSource& source = NewSource(Constant(0.5f, 0.5f));
    source.Play();
    Step(29);  // 0.483 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 29 * kDt, 1e-4);
    // The source must stop in the very step that mixes its last sample. Frame 24000 does not exist
    // in the tap until one more step is mixed, which is why the silence is checked after that.
    Step(1);  // exactly 0.5 s
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(tap_.size(), 2u * 30 * 800);
    EXPECT_FLOAT_EQ(Left(24000 - 1), 0.5f);
    Step(1);
    EXPECT_FLOAT_EQ(Left(24000), 0.0f);
}

TEST_F(AudioTest, PauseAndResumeKeepThePosition)
{
    AudioSource& source = NewSource(Constant(0.25f, 0.5f));
    source.Play();
    Step(10);
    const float at = source.time();
    source.Pause();
    // Twenty steps are exactly what is left of the clip after the first ten, so a position that
    // kept moving during the pause would reach the end here.
    Step(20);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_FLOAT_EQ(source.time(), at);
    EXPECT_FLOAT_EQ(Left(tap_.size() / 2 - 1), 0.0f);  // silent while paused
    source.UnPause();
    Step(19);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), at + 19 * kDt, 1e-4);
    Step(1);  // 10 + 20 = 30 frames of sound: the clip's full length
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, ALoopWrapsAroundAndKeepsPlaying)
{
    // A 0.1 s ramp: after wrapping the output repeats every 4800 frames.
    std::vector<float> ramp(4800);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 9600.0f;
    AudioSource& source = NewSource(std::make_shared<AudioClip>("ramp", kRate, 1, ramp));
    source.SetLoop(true);
    source.Play();
    Step(30);
    EXPECT_TRUE(source.isPlaying());
    // In doubles 0.1 is slightly above a tenth, so this fmod gives almost 0.1 and not 0. After
    // five full passes time() is thus expected to read the clip's end, not its start.
    EXPECT_NEAR(source.time(), std::fmod(0.5, 0.1), 1e-4);
    for (std::size_t f : {100u, 4799u}) EXPECT_FLOAT_EQ(Left(f), Left(f + 4800 * 3)) << f;
}

TEST_F(AudioTest, TwoSourcesSumThroughTheirGroupChains)
{
    AudioMixer mixer;
    AudioMixerGroup* fx = mixer.AddGroup("Fx/Hits");
    // Adding "Fx/Hits" also made its parent "Fx", and the parent's volume applies to what plays
    // through the child. Source b arrives as 0.3 * 0.8 * 0.5 = 0.12, and a, which has no group,
    // adds its full 0.2.
    mixer.FindGroup("Fx")->SetVolume(0.5f);
    AudioSource& a = NewSource(Constant(0.2f, 0.1f));
    AudioSource& b = NewSource(Constant(0.3f, 0.1f));
    b.SetOutputAudioMixerGroup(fx);
    b.SetVolume(0.8f);
    a.Play();
    b.Play();
    Step(1);
    EXPECT_NEAR(Left(400), 0.2f + 0.3f * 0.8f * 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(tap_[2 * 400 + 1], Left(400));  // mono goes to both sides
}

TEST_F(AudioTest, TheSumIsClampedToFullScale)
{
    NewSource(Constant(0.8f, 0.1f)).Play();
    NewSource(Constant(0.8f, 0.1f)).Play();
    Step(1);
    EXPECT_FLOAT_EQ(Left(10), 1.0f);
}

TEST_F(AudioTest, MasterVolInDecibelsScalesEveryGroup)
{
    struct Case
    {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20), so -6 gives 0.501187, but from -80 down it is exactly 0 where the
    // formula would give 0.0001 at -80. With the 0.5 clip that difference is 0.00005, still above
    // the 0.00001 tolerance below. The value read back is the one that was set, even at -120.
    const Case cases[] = {
        {0.0f, 1.0f}, {-6.0f, 0.501187f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-120.0f, 0.0f}};
    AudioMixer mixer;
    AudioSource& source = NewSource(Constant(0.5f, 10.0f));
    source.SetOutputAudioMixerGroup(mixer.AddGroup("Ambient/Continous/Track01"));
    source.SetLoop(true);
    source.Play();
    Step(1);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(mixer.SetFloat("MasterVol", c.db));
        float read = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("MasterVol", read));
        EXPECT_EQ(read, c.db);
        Step(2);  // the first block ramps from the old gain
        EXPECT_NEAR(Left(tap_.size() / 2 - 1), 0.5f * c.gain, 1e-5) << c.db;
    }
    // -80 renders true silence over a whole frame, not just quiet.
    mixer.SetFloat("MasterVol", -80.0f);
    Step(2);
    for (std::size_t i = tap_.size() - 1600; i < tap_.size(); ++i) ASSERT_EQ(tap_[i], 0.0f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchParam", 1.0f));
}

TEST_F(AudioTest, GroupsAreFoundByPath)
{
    // A group is found only by its full path from the top, with "Master" standing for the root.
    // Matching returns a group with everything below it and compares whole path parts, so
    // "Ambient/Cont" finds nothing. Adding an existing path returns the same group, and a pointer
    // stays good when other groups are added.
    AudioMixer mixer;
    AudioMixerGroup* track = mixer.AddGroup("Ambient/Continous/Track01");
    mixer.AddGroup("Ambient/Events/Workers");
    EXPECT_EQ(mixer.FindGroup("Ambient/Continous/Track01"), track);
    EXPECT_EQ(track->path(), "Ambient/Continous/Track01");
    EXPECT_EQ(mixer.FindGroup("Master"), mixer.root());
    EXPECT_EQ(mixer.FindGroup("Ambient/Continous/Track02"), nullptr);
    EXPECT_EQ(mixer.FindGroup("Continous"), nullptr);
    EXPECT_EQ(mixer.FindMatchingGroups("Ambient").size(),
              5u);  // Ambient, Continous, Track01, Events, Workers
    EXPECT_TRUE(mixer.FindMatchingGroups("Ambient/Cont").empty());
    EXPECT_EQ(mixer.AddGroup("Ambient/Continous/Track01"), track);
}

TEST_F(AudioTest, DeactivatingTheObjectStopsItsSource)
{
    AudioSource& source = NewSource(Constant(0.5f, 1.0f));
    source.Play();
    Step(3);
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // ignored while inactive
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // Deactivating stops the source instead of pausing it: the three steps already played are
    // forgotten.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, TheFrameClockOwesWholeFramesWithoutDrift)
{
    // Otherwise the tap would store every sample of these long runs, 100 s of stereo in the first
    // case.
    AudioSystem::Instance().SetTap(nullptr);
    struct Case
    {
        int rate;
        double dt;
        int frames;
    };
    const Case cases[] = {
        {44100, 1.0 / 60.0, 6000}, {48000, 1.0 / 59.94, 5994}, {22050, 0.0173, 3000}};
    for (const Case& c : cases)
    {
        AudioSystem::Instance().Init(true, c.rate);
        for (int i = 0; i < c.frames; ++i) AudioSystem::Instance().Mix(static_cast<float>(c.dt));
        // Uses dt rounded to float, as Mix receives it, so that this rounding does not count as
        // drift. At 22050 Hz a step of 0.0173 s owes 381.465 frames; dropping the fraction each
        // time would lose about 1395 frames over 3000 steps.
        const double expected = static_cast<float>(c.dt) * static_cast<double>(c.frames) * c.rate;
        EXPECT_NEAR(static_cast<double>(AudioSystem::Instance().framesMixed()), expected, 1.0)
            << c.rate;
    }
}

TEST_F(AudioTest, TheCaptureFileHoldsWhatWasMixed)
{
    // Its own folder: two suites at once never write one file.
    const testsupport::TempDir scratch;
    const std::string path = scratch.File("tailhop_capture_test.wav");
    ASSERT_TRUE(AudioSystem::Instance().SetCaptureFile(path));
    NewSource(Sine(440.0f, 0.3f, kRate)).Play();
    Step(12);
    // Readable before shutdown: the header is flushed with the data.
    AudioSystem::Instance().FlushCapture();
    AudioClipPtr partial = WavFile::Read(path);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->samplesCount(), 12 * 800);
    Step(12);
    AudioSystem::Instance().Shutdown();
    AudioClipPtr clip = WavFile::Read(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->channels(), 2);
    const std::vector<float> got = clip->ToFloats();
    ASSERT_EQ(got.size(), tap_.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < tap_.size(); ++i)
        worst = std::max(worst, std::fabs(got[i] - tap_[i]));
    EXPECT_LE(worst, 1.0f / 32767.0f);
    // Guards against a match between two silent buffers, which would pass the comparison above.
    EXPECT_GT(*std::max_element(got.begin(), got.end()), 0.49f);
    std::remove(path.c_str());
}

TEST_F(AudioTest, WithoutADeviceMixingStillRunsOnTheClock)
{
    // A driver that does not exist: Init reports no device, nothing fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioSystem::Instance().Init(false, kRate));
    // The variable belongs to the whole process, so it is removed before a later Init can read it.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioSystem::Instance().sampleRate(), kRate);
    AudioSource& source = NewSource(Constant(0.5f, 0.2f));
    source.Play();
    Step(12);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioSystem::Instance().framesMixed(), 12 * 800);
}

// A clip stores 16-bit values scaled to its own peak, so one step is peak / 32767. With a peak of
// 40 a step is about 0.00122: the sample 0.001 is stored as 1 and comes back 0.00022 too high,
// within half a step. Silence has peak 0 and must come back as exact zeros.
TEST(AudioClipTest, SamplesAreKeptWithinHalfAStepOfTheClipsPeak)
{
    const float nan = std::nanf("");
    struct Case
    {
        const char* what;
        std::vector<float> in;
        std::vector<float> want;  // what the clip gives back; empty: `in`
    };
    const Case cases[] = {
        {"full scale", {1.0f, -1.0f, 0.5f, -0.25f, 1e-4f, 0.0f}, {}},
        {"quiet", {0.001f, -0.0005f, 0.0002f, 3e-7f}, {}},
        {"louder than full scale", {40.0f, -12.5f, 0.001f}, {}},
        {"silence", {0.0f, 0.0f}, {}},
        {"not a number is silence", {0.5f, nan, -0.5f}, {0.5f, 0.0f, -0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const AudioClip clip("c", kRate, 1, c.in);
        const std::vector<float>& want = c.want.empty() ? c.in : c.want;
        float peak = 0.0f;
        for (float s : want) peak = std::max(peak, std::fabs(s));
        const std::vector<float> got = clip.ToFloats();
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
        {
            EXPECT_LE(std::fabs(got[i] - want[i]), 0.5f * peak / 32767.0f * 1.0001f) << i;
            EXPECT_EQ(clip.Sample(i), got[i]);
        }
        // The peak uses the whole range, so the steps are as fine as they can be.
        int widest = 0;
        // Widened to int before abs, so -32768 would count as 32768 and fail: the stored range is
        // symmetric.
        for (std::int16_t v : clip.pcm()) widest = std::max(widest, std::abs(static_cast<int>(v)));
        EXPECT_EQ(widest, peak > 0.0f ? 32767 : 0);
    }
}

TEST(ResamplerTest, ConvertsRateKeepingPitchLevelAndLength)
{
    struct Case
    {
        int from;
        int to;
    };
    // 48017 Hz, a prime, has more phases than the kernel table holds.
    for (const Case c : {Case{44100, 48000}, Case{48000, 44100}, Case{22050, 48000},
                         Case{48000, 24000}, Case{44100, 48017}})
    {
        AudioClipPtr in = Sine(1000.0f, 0.5f, c.from, 0.8f);
        AudioClipPtr out = Resampler::Convert(in, c.to);
        ASSERT_EQ(out->frequency(), c.to);
        EXPECT_NEAR(out->length(), in->length(), 1.0 / c.to);
        // Away from the edges the result is the same sine sampled at the new rate.
        float worst = 0.0f;
        // Skips 50 ms at both ends, where the filter reaches past the clip. In between, one bound
        // covers pitch, level and delay: at 48000 Hz a shift of a single sample would already be
        // off by about 0.1.
        for (int i = c.to / 20; i < out->samplesCount() - c.to / 20; ++i)
        {
            const float ideal = 0.8f * static_cast<float>(std::sin(2.0 * M_PI * 1000.0 * i / c.to));
            worst = std::max(worst, std::fabs(out->Sample(static_cast<std::size_t>(i)) - ideal));
        }
        EXPECT_LT(worst, 2e-3f) << c.from << " -> " << c.to;
    }
    AudioClipPtr same = Sine(100.0f, 0.1f, 48000);
    // An equal rate hands back the same clip object, not a copy.
    EXPECT_EQ(Resampler::Convert(same, 48000), same);
}

}  // namespace
