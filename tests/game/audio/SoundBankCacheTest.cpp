// The sound bank kept in the cache: read back exactly as written, refused
// (with the reason) when missing, of another version, truncated or damaged,
// and in the game scene made again and kept over a refused copy.
#include "game/audio/SoundBankCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioPrefabs.h"
#include "game/audio/MainMixerController.h"
#include "game/scene/Harness.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game
{
namespace
{
using Result = SoundBankCache::Result;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

constexpr int kRate = 48000;

// Every slot filled with a short clip of its own (lists with two), except one
// single slot left empty: a bank that shows any mix-up between slots.
SoundBank SmallBank()
{
    SoundBank bank;
    int n = 0;
    auto make = [&n](const std::string& name, int channels)
    {
        std::vector<float> samples(static_cast<std::size_t>(16 * channels + n));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(n) + 0.001f * static_cast<float>(i);
        ++n;
        return std::make_shared<engine::AudioClip>(name, kRate, channels, samples);
    };
    SoundBank::VisitSlots(
        bank,
        [&](const std::string& slot, SoundBank::Clip& clip)
        {
            if (slot != "Pole.Fall")
                clip = make(slot, 1);
        },
        [&](const std::string& slot, SoundBank::Clips& clips) {
            clips = {make(slot + ".a", 2), make(slot + ".b", 1)};
        });
    return bank;
}

void ExpectSameClips(const SoundBank& a, const SoundBank& b)
{
    const auto left = a.NamedClips();
    const auto right = b.NamedClips();
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        SCOPED_TRACE(left[i].first);
        EXPECT_EQ(left[i].first, right[i].first);
        const engine::AudioClip& x = *left[i].second;
        const engine::AudioClip& y = *right[i].second;
        EXPECT_EQ(x.name(), y.name());
        EXPECT_EQ(x.frequency(), y.frequency());
        EXPECT_EQ(x.channels(), y.channels());
        EXPECT_EQ(x.unit(), y.unit());
        EXPECT_EQ(x.pcm(), y.pcm());
    }
}

// The file of a game that kept its samples as floats: the layout word after
// the magic is 1.
std::string FloatLayout(std::string bank)
{
    bank[4] = 1;
    bank[5] = bank[6] = bank[7] = 0;
    return bank;
}

class SoundBankCacheTest : public ::testing::Test
{
protected:
    std::string Saved()
    {
        std::string error;
        EXPECT_TRUE(SoundBankCache::Save(path_, bank_, kRate, error)) << error;
        return ReadBytes(path_);
    }
    Result LoadResult(int rate = kRate)
    {
        Result result = Result::Read;
        std::string why;
        const bool got = SoundBankCache::Load(path_, rate, result, why) != nullptr;
        EXPECT_EQ(got, result == Result::Read) << why;
        if (result != Result::Read)
        {
            EXPECT_FALSE(why.empty());
        }
        return result;
    }

    TempDir dir_;
    // In a folder not made yet: saving makes it.
    std::string path_ = dir_.File("cache/tailhop/sounds.bank");
    SoundBank bank_ = SmallBank();
};

TEST_F(SoundBankCacheTest, ReadsBackEveryClipExactlyAsWritten)
{
    Saved();
    Result result = Result::Missing;
    std::string why;
    auto read = SoundBankCache::Load(path_, kRate, result, why);
    ASSERT_NE(read, nullptr) << why;
    EXPECT_EQ(result, Result::Read);
    ExpectSameClips(bank_, *read);
    EXPECT_EQ(read->Pole.Fall, nullptr);
    EXPECT_EQ(read->Ambient.Events.Dog.Clip.size(), 2u);
}

TEST_F(SoundBankCacheTest, RefusesAMissingAForeignATruncatedOrADamagedFile)
{
    EXPECT_EQ(LoadResult(), Result::Missing);
    const std::string good = Saved();
    // Offsets from the start: the magic, the version word, a name, the samples, the checksum.
    const std::size_t version = 8;
    const std::size_t firstName = 4 + 4 + 8 + 4 + 1 + 4;
    struct Damage
    {
        const char* what;
        std::string bytes;
        Result expected;
    };
    auto flip = [&good](std::size_t at, unsigned char bit)
    {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ bit);
        return b;
    };
    const Damage cases[] = {
        {"empty", "", Result::Damaged},
        {"not a bank", std::string(4096, 'x'), Result::Damaged},
        {"header only", good.substr(0, 24), Result::Damaged},
        {"cut in the samples", good.substr(0, good.size() / 2), Result::Damaged},
        {"last byte gone", good.substr(0, good.size() - 1), Result::Damaged},
        {"one more byte", good + "x", Result::Damaged},
        {"magic bit", flip(0, 0x01), Result::Damaged},
        {"name bit", flip(firstName + 2, 0x20), Result::Damaged},
        {"sample bit", flip(good.size() / 2, 0x04), Result::Damaged},
        {"last sample bit", flip(good.size() - 9, 0x80), Result::Damaged},
        {"checksum bit", flip(good.size() - 1, 0x10), Result::Damaged},
        {"other synthesiser", flip(version, 0x01), Result::OtherVersion},
        {"older layout (float samples)", FloatLayout(good), Result::OtherVersion},
    };
    for (const Damage& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes(path_, c.bytes);
        EXPECT_EQ(LoadResult(), c.expected);
    }
    WriteBytes(path_, good);
    EXPECT_EQ(LoadResult(44100), Result::OtherVersion) << "made for another sample rate";
    EXPECT_EQ(LoadResult(), Result::Read);
}

// The game scene over the real synthesiser: the first build makes and keeps
// the bank, a later one reads it; a refused copy is said in the log, made
// again and kept, and the game goes on.
class KeptSoundBankScene : public ::testing::Test
{
protected:
    void TearDown() override { ForgetSoundBank(); }

    void OpenScene(const std::string& cacheDir)
    {
        ForgetSoundBank();
        harness_.reset();
        engine::Log::ClearHistory();
        // A fresh installation each time: its first screen is the consent question.
        data_ = std::make_unique<TempDir>();
        HarnessOptions options;
        options.dataDir = data_->Path();
        options.soundCacheDir = cacheDir;
        harness_ = std::make_unique<Harness>(options);
        ASSERT_TRUE(harness_->ok());
        harness_->Step(2);
    }
    std::string BankFile() const { return cache_.Path() + "/sounds-48000.bank"; }

    // Clips of the bank the scene plays through.
    static std::size_t ClipsPlayed()
    {
        auto* mixer = engine::FindObjectOfType<MainMixerController>();
        return mixer && mixer->soundBank ? mixer->soundBank->NamedClips().size() : 0;
    }

    std::unique_ptr<TempDir> data_;
    TempDir cache_;
    std::unique_ptr<Harness> harness_;
};

TEST_F(KeptSoundBankScene, MakesKeepsAndReadsBackAndRemakesARefusedCopy)
{
    OpenScene(cache_.Path());
    EXPECT_TRUE(engine::Log::Contains("Sound bank: none kept yet; making it"));
    EXPECT_TRUE(engine::Log::Contains("Sound bank: made and kept in " + BankFile()));
    const std::string made = ReadBytes(BankFile());
    ASSERT_GT(made.size(), 1000000u);
    const std::size_t clips = ClipsPlayed();
    ASSERT_GT(clips, 30u);

    OpenScene(cache_.Path());
    EXPECT_TRUE(engine::Log::Contains("Sound bank: read from the cache in "));
    EXPECT_FALSE(engine::Log::Contains("Sound bank: made"));
    EXPECT_EQ(ClipsPlayed(), clips);

    struct Refused
    {
        const char* what;
        std::string bytes;
        const char* line;
    };
    std::string flipped = made;
    flipped[made.size() / 3] = static_cast<char>(flipped[made.size() / 3] ^ 0x08);
    std::string otherVersion = made;
    otherVersion[10] = static_cast<char>(otherVersion[10] ^ 0x40);
    const Refused cases[] = {
        {"bit flip", flipped, "is damaged (checksum mismatch); making it again"},
        {"truncated", made.substr(0, made.size() - 4096), "is damaged (truncated"},
        {"other version", otherVersion, "made by another version of the game; making it again"},
        {"float samples", FloatLayout(made),
         "made by another version of the game; making it again"},
    };
    for (const Refused& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes(BankFile(), c.bytes);
        OpenScene(cache_.Path());
        EXPECT_TRUE(engine::Log::Contains(c.line));
        EXPECT_TRUE(engine::Log::Contains("Sound bank: made and kept in "));
        EXPECT_EQ(ReadBytes(BankFile()), made) << "the copy made again is the same";
        // The game goes on, with every sound.
        EXPECT_EQ(ClipsPlayed(), clips);
        std::string error;
        EXPECT_TRUE(harness_->Tap("ConsentAgreeButton", &error)) << error;
    }
}

TEST_F(KeptSoundBankScene, ATestSceneKeepsNothingUnlessItNamesAFolder)
{
    const testsupport::ScopedEnv xdg("XDG_CACHE_HOME", cache_.Path().c_str());
    OpenScene("");
    EXPECT_FALSE(engine::Log::Contains("Sound bank: made and kept"));
    EXPECT_TRUE(std::filesystem::is_empty(cache_.Path()));
}

}  // namespace
}  // namespace game
