// The synthesised bank: every slot filled, every clip within level and free
// of edge clicks, loops seamless, every clip mapped to its mixer group.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/audio/WavFile.h"
#include "game/audio/AudioExtensions.h"
#include "game/audio/CharacterVoices.h"
#include "game/audio/ExportSounds.h"
#include "game/audio/GameMixer.h"
#include "game/audio/SoundBankSynth.h"
#include "support/OutputDir.h"

namespace game
{
namespace
{
constexpr int kRate = 48000;
// The amplitude at -1 dB, about 0.891. It is const and not constexpr because std::pow is not a
// constant expression in portable C++.
const float kMinus1Db = std::pow(10.0f, -1.0f / 20.0f);

// Runs over the samples of all channels together and takes absolute values, so a negative swing
// counts too; a clip with no samples gives 0.
float Peak(const engine::AudioClip& clip)
{
    float p = 0;
    for (float s : clip.ToFloats()) p = std::max(p, std::fabs(s));
    return p;
}

// The sum is a double so that small squares are not lost over a long clip, and the divisor is at
// least 1 so that an empty clip gives 0 instead of NaN.
float Rms(const engine::AudioClip& clip)
{
    double sum = 0;
    for (float s : clip.ToFloats()) sum += s * s;
    return static_cast<float>(std::sqrt(sum / std::max<std::size_t>(1, clip.pcm().size())));
}

// The bank is synthesised once for the suite and shared through a static pointer, which is
// released before the program ends its run.
class SoundBankTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { bank_ = SoundBankSynth::Build(kRate); }
    static void TearDownTestSuite() { bank_.reset(); }
    static std::shared_ptr<SoundBank> bank_;
};
std::shared_ptr<SoundBank> SoundBankTest::bank_;

TEST_F(SoundBankTest, EverySlotHoldsAClipAtTheRequestedRate)
{
    EXPECT_EQ(bank_->Ambient.Continuous.Clip.size(), 3u);
    EXPECT_EQ(bank_->Pole.Piece.Clip.size(), 6u);
    EXPECT_EQ(bank_->Ticks.Clip.size(), 5u);
    EXPECT_GE(bank_->Ambient.Events.Bike.Clip.size(), 2u);
    EXPECT_GE(bank_->Ambient.Events.Car.Clip.size(), 2u);
    EXPECT_GE(bank_->Ambient.Events.Dog.Clip.size(), 2u);
    // The events are only bounded from below per list, but the total below fixes their sum at
    // nine.
    const auto named = bank_->NamedClips();
    // 3 loops + 9 events + 3 single events + 6 cracks + 2 pole + 6 pick-ups + 2 fails + 5 ticks + 2
    // + 2
    EXPECT_EQ(named.size(), 40u);
    // The sounds whose content lies low are kept at half the rate.
    const std::set<std::string> halfRate = {"Ambient.Continuous.Clip.1", "Ambient.Events.Motor",
                                            "Ambient.Events.Police"};
    // These three names get 24000 Hz and the rest 48000. Clip.1 is the second loop, as slot names
    // count from 0.
    for (const auto& [name, clip] : named)
    {
        EXPECT_EQ(clip->frequency(), halfRate.count(name) ? kRate / 2 : kRate) << name;
        EXPECT_GT(clip->length(), 0.03f) << name;
    }
}

TEST_F(SoundBankTest, ClipsPeakAtMostMinusOneDbAreAudibleAndStartAndEndAtRest)
{
    for (const auto& [name, clip] : bank_->NamedClips())
    {
        EXPECT_LE(Peak(*clip), kMinus1Db) << name;
        // 0.01 is -40 dB: a clip that is present but practically silent fails here.
        EXPECT_GT(Rms(*clip), 0.01f) << name;
        // A search limited to position 0 is a prefix test. Loops are exempt because their end runs
        // into their own start, not into silence; the join is checked separately below.
        const bool isLoop = name.rfind("Ambient.Continuous", 0) == 0;
        if (!isLoop)
        {
            EXPECT_LT(std::fabs(clip->Sample(0)), 1e-3f) << name;
            // The size counts samples of all channels, so this is the very last value stored.
            EXPECT_LT(std::fabs(clip->Sample(clip->pcm().size() - 1)), 1e-3f) << name;
        }
    }
}

TEST_F(SoundBankTest, TicksRiseInPitch)
{
    // Count zero crossings of the first 40 ms: a higher tick crosses more often.
    int last = 0;
    // Each tick must cross strictly more often than the one before, so the order of the list
    // matters. Starting from 0, the first tick needs at least one crossing.
    for (const auto& clip : bank_->Ticks.Clip)
    {
        int crossings = 0;
        const std::vector<float> d = clip->ToFloats();
        // 48000 / 25 = 1920 samples are 40 ms. A 1000 Hz tone would cross about 80 times in that
        // span; a sample of exactly 0 counts as positive.
        for (std::size_t i = 1; i < std::min<std::size_t>(d.size(), kRate / 25); ++i)
            crossings += (d[i - 1] < 0) != (d[i] < 0);
        EXPECT_GT(crossings, last) << clip->name();
        last = crossings;
    }
}

TEST_F(SoundBankTest, ContinuousLoopsJoinWithoutAStep)
{
    for (const auto& clip : bank_->Ambient.Continuous.Clip)
    {
        const std::vector<float> d = clip->ToFloats();
        const int ch = clip->channels();
        // Frames, not samples: the checks below step by ch and so follow the first channel only.
        const std::size_t n = d.size() / ch;
        // Across the loop point the jump must be no larger than a typical step inside the clip.
        double typical = 0;
        // Despite its name, typical ends up as the largest step between neighbouring frames, so
        // the seam may be as steep as the steepest place inside the clip but no steeper.
        for (std::size_t i = 1; i < n; ++i)
            typical =
                std::max(typical, static_cast<double>(std::fabs(d[i * ch] - d[(i - 1) * ch])));
        const float seam = std::fabs(d[0] - d[(n - 1) * ch]);
        EXPECT_LE(seam, typical) << clip->name();
        EXPECT_NEAR(clip->length(), 12.0f, 0.01f);
    }
}

// The first loop only shows that each clip has some group; the cases then check that it is the
// right one where slot and path differ, such as index 2 for Track03 or Workres for Workers.
TEST_F(SoundBankTest, EveryClipIsMappedToItsGroup)
{
    auto mixer = GameMixer::Create();
    // Fills the lookup that GroupOf reads, so it has to come first.
    bank_->InitilizeDictionary(*mixer);
    for (const auto& [name, clip] : bank_->NamedClips())
        EXPECT_NE(bank_->GroupOf(clip), nullptr) << name;
    struct Case
    {
        SoundBank::Clip clip;
        const char* path;
    };
    const Case cases[] = {
        {bank_->Ambient.Continuous.Clip[2], "Ambient/Continous/Track03"},
        {bank_->Ambient.Events.Workres, "Ambient/Events/Workers"},
        {bank_->Ambient.Events.Dog.Clip[1], "Events/Dog"},
        {bank_->Pole.Piece.Clip[5], "Pole/Piece/Track06"},
        {bank_->Pole.FallSamePlatform, "Pole/Fail"},
        {bank_->Ticks.Clip[4], "Ticks"},
        {bank_->DefaultJump.Down, "CharacterSounds/DefaultJump"},
        {bank_->PickUps.AimLine, "PickUp/AimLine"},
    };
    for (const Case& c : cases) EXPECT_EQ(bank_->GroupOf(c.clip)->path(), c.path) << c.clip->name();
}

// The partial mixer has the first path and lacks the second, so the error must name Track02: the
// lookup got past Track01 and stopped at the first path it could not find.
TEST_F(SoundBankTest, AMixerWithoutAPathFailsWithTheGroupName)
{
    engine::AudioMixer partial;
    partial.AddGroup("Ambient/Continous/Track01");
    try
    {
        bank_->InitilizeDictionary(partial);
        // Reached only when nothing was thrown; an exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "expected out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Group name: Ambient/Continous/Track02");
    }
    try
    {
        // The full mixer has six piece tracks to match the six clips, so 07 is one past the last.
        AudioExtensions::GetGroup(*GameMixer::Create(), "Pole/Piece/Track07");
        FAIL() << "expected out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Group name: Pole/Piece/Track07");
    }
}

TEST(CharacterVoicesTest, MostSkinsHaveAVoiceAndVoicesDiffer)
{
    int voiced = 0;
    std::set<int> lengths;
    for (int skin = 1; skin <= CharacterVoices::kSkinCount; ++skin)
    {
        CharacterSoundBankPtr v = CharacterVoices::Get(skin, kRate);
        // A null voice and IsSilent must agree for each skin, in both directions.
        EXPECT_EQ(v == nullptr, CharacterVoices::IsSilent(skin)) << skin;
        if (!v)
            continue;
        ++voiced;
        ASSERT_FALSE(v->Up.empty());
        ASSERT_FALSE(v->Down.empty());
        ASSERT_FALSE(v->Additional.empty());
        for (const auto* list : {&v->Up, &v->Down, &v->Additional})
            for (const auto& clip : *list)
            {
                EXPECT_LE(Peak(*clip), kMinus1Db) << clip->name();
                EXPECT_GT(Rms(*clip), 0.01f) << clip->name();
            }
        // Pitch shows in the zero-crossing count of the long meow.
        int crossings = 0;
        const std::vector<float> d = v->Additional[0]->ToFloats();
        for (std::size_t i = 1; i < d.size(); ++i) crossings += (d[i - 1] < 0) != (d[i] < 0);
        // Dividing by 20 puts close pitches in one bucket: 410 and 419 crossings both give 20,
        // while 430 gives 21. The set therefore counts clearly different voices, and despite its
        // name it holds no lengths.
        lengths.insert(crossings / 20);
    }
    EXPECT_GE(voiced, 36);
    EXPECT_LT(voiced, CharacterVoices::kSkinCount);
    EXPECT_GE(lengths.size(), 10u);
    // Numbers outside the loop's range, such as 0, return null instead of failing.
    EXPECT_EQ(CharacterVoices::Get(0, kRate), nullptr);
    EXPECT_EQ(CharacterVoices::Get(43, kRate), nullptr);
}

TEST(ExportSoundsTest, WritesEveryClipAsAReadableWavNamedAfterItsSlot)
{
    const std::filesystem::path dir = testsupport::OutputDir("sounds");
    // Clears what an earlier run left, so that an old file cannot stand in for one that was not
    // written this time.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(ExportSounds(dir.string()), 0);
    // A second synthesis is compared with the exported files, so the test relies on the
    // synthesiser giving the same clips each time and on the export using this same rate.
    auto bank = SoundBankSynth::Build(kRate);
    for (const auto& [name, clip] : bank->NamedClips())
    {
        auto read = engine::WavFile::Read((dir / (name + ".wav")).string());
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->samplesCount(), clip->samplesCount()) << name;
        // The file is written in steps of 1 / 32767 and read in steps of
        // 1 / 32768: a peak p comes back up to p / 32768 and half a step
        // away (a clip made at another rate has a peak that is no step of
        // either).
        EXPECT_NEAR(Peak(*read), Peak(*clip), (Peak(*clip) + 0.5f) / 32768 + 1e-7f) << name;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "PickUps.Diamond.wav"));
    // Character voices are exported next to the bank's clips under their own names; cat_07 must
    // leave no such file.
    EXPECT_TRUE(std::filesystem::exists(dir / "cat_01.Up.0.wav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "cat_07.Up.0.wav"));
}

}  // namespace
}  // namespace game
