// What the real game scene sounds like, rendered headless to WAV files: the
// saved sound switch holds from the first sample, and the loudest moments of
// play stay under -1 dBFS without a clipped sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scene/Harness.h"
#include "game/world/AutoplaySession.h"
#include "support/TempDir.h"

namespace
{
class SoundOfTheGameScene : public ::testing::Test
{
protected:
    void SetUp() override { dataDir = testsupport::UniqueDir("sound"); }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    // Opens the game scene with the sound switch saved as `soundOn` and
    // renders `seconds` of it; the samples of the file, interleaved.
    std::vector<float> Render(bool soundOn, float seconds)
    {
        {
            game::HarnessOptions options;
            options.dataDir = dataDir;
            game::Harness first(options);
            engine::PlayerPrefs::SetInt("Sound", soundOn ? 1 : 0);
        }
        const std::string wav = dataDir + "/mix.wav";
        {
            game::HarnessOptions options;
            options.dataDir = dataDir;
            options.audioOut = wav;
            game::Harness harness(options);
            EXPECT_TRUE(harness.ok());
            harness.RunSeconds(seconds);
        }
        const engine::AudioClipPtr clip = engine::WavFile::Read(wav);
        return clip ? clip->ToFloats() : std::vector<float>{};
    }
    std::string dataDir;
};

TEST_F(SoundOfTheGameScene, TheSavedSwitchHoldsFromTheFirstSample)
{
    const std::vector<float> on = Render(true, 0.5f);
    ASSERT_FALSE(on.empty());
    float peakOn = 0.0f;
    for (float s : on) peakOn = std::max(peakOn, std::fabs(s));
    EXPECT_GT(peakOn, 0.01f) << "the ambience plays with the sound on";

    const std::vector<float> off = Render(false, 0.5f);
    ASSERT_FALSE(off.empty());
    const auto loud = std::find_if(off.begin(), off.end(), [](float s) { return s != 0.0f; });
    EXPECT_EQ(loud, off.end()) << "sound heard with the sound off, from sample "
                               << (loud - off.begin());
}

// Three runs of the bot: landings, cracks, pick-ups and fails over the
// ambience. The file is 16-bit, so a clamped sample reads as full scale.
TEST_F(SoundOfTheGameScene, PlayPeaksUnderMinusOneDbWithNoClampedSample)
{
    const std::string wav = dataDir + "/play.wav";
    {
        game::HarnessOptions options;
        options.dataDir = dataDir;
        options.audioOut = wav;
        options.seed = 3;
        game::Harness harness(options);
        ASSERT_TRUE(harness.ok());
        game::AutoplayOptions runs;
        runs.runs = 3;
        runs.seed = 3;
        EXPECT_EQ(game::AutoplaySession(harness, runs).Play().runs, 3);
    }
    const engine::AudioClipPtr clip = engine::WavFile::Read(wav);
    ASSERT_NE(clip, nullptr);
    float peak = 0.0f;
    double sum = 0.0;
    int clamped = 0;
    for (float s : clip->ToFloats())
    {
        peak = std::max(peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
        clamped += std::fabs(s) >= 32767.0f / 32768.0f;
    }
    const float peakDb = 20.0f * std::log10(peak);
    const float rmsDb = 10.0f * static_cast<float>(std::log10(sum / clip->pcm().size()));
    RecordProperty("peak_dbfs", std::to_string(peakDb));
    RecordProperty("rms_dbfs", std::to_string(rmsDb));
    EXPECT_GT(clip->length(), 30.0f);
    EXPECT_EQ(clamped, 0);
    EXPECT_LE(peakDb, -1.0f);
    EXPECT_GT(rmsDb, -40.0f) << "the mix keeps its loudness";
}

}  // namespace
