// The steady per-frame mix must not allocate: it runs every frame for the
// whole session. Counts global allocations around Mix calls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSystem.h"

#include "support/AllocationCounter.h"
#include "support/TempDir.h"

namespace
{
using namespace engine;

TEST(MixAllocationTest, SteadyMixingWithCaptureAllocatesNothing)
{
    AudioSystem& audio = AudioSystem::Instance();
    audio.Init(true, 44100);
    // The game's master limiter, working on peaks of the loud shot below.
    audio.masterLimiter().Configure(-1.0f, 0.1f, 44100);
    // Its own folder: two suites at once never write one file.
    const testsupport::TempDir scratch;
    const std::string path = scratch.File("tailhop_alloc_test.wav");
    ASSERT_TRUE(audio.SetCaptureFile(path));
    AudioMixer mixer;
    AudioPlayback loop, shot;
    loop.SetClip(
        std::make_shared<AudioClip>("loop", 44100, 2, std::vector<float>(44100 * 2, 0.1f)));
    loop.SetLoop(true);
    loop.SetOutputAudioMixerGroup(mixer.AddGroup("Ambient/Continous/Track01"));
    shot.SetClip(std::make_shared<AudioClip>("shot", 48000, 1, std::vector<float>(4800, 1.2f)));
    shot.SetPitch(1.3f);
    loop.Play();
    const long before = testsupport::allocations;
    for (int frame = 0; frame < 600; ++frame)  // ten seconds, with flushes of the capture
    {
        if (frame % 50 == 0)
            shot.Play();
        mixer.SetFloat("MasterVol", frame % 2 ? -6.0f : 0.0f);
        audio.Mix(1.0f / 60.0f);
    }
    EXPECT_EQ(testsupport::allocations - before, 0);
    EXPECT_EQ(audio.framesMixed(), 441000);
    audio.Shutdown();
    std::filesystem::remove(path);
}

}  // namespace
