// The mixer controller in a headless scene: its source groups, effects on
// busy groups, mute, pause, the ambient event table, the pole fade, and a
// minute of ambience rendered to a WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/audio/AudioScript.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankSynth.h"
#include "support/EngineFixture.h"
#include "support/OutputDir.h"

namespace game
{
namespace
{
using engine::AudioSystem;
using MMC = MainMixerController;
// Tied to kDt: one step covers 48000 / 60 = 800 sample frames, which the tap and capture checks
// below rely on.
constexpr int kRate = 48000;
// One step is a sixtieth of a second, so step counts read as time: 75 steps are 1.25 s, 600 are
// ten seconds and 3600 a minute.
constexpr double kDt = 1.0 / 60.0;

// Kept at namespace scope because the reader is a plain function with no test object to look into;
// SetUp clears it so that a pause cannot leak into the next test.
bool g_paused = false;
bool ReadTestPaused()
{
    return g_paused;
}

// Each test makes its own mixer, camera and controller, while the synthesised bank is shared by
// the suite. The controller's groups and instance are static, so they are reached through MMC
// rather than through the object that CreateController returns.
class MainMixerControllerTest : public testsupport::EngineFixture
{
protected:
    // Synthesised once for the whole suite; a test that altered a clip would alter it for the
    // tests after it.
    static void SetUpTestSuite() { bank_ = SoundBankSynth::Build(kRate); }
    static void TearDownTestSuite() { bank_.reset(); }

    void SetUp() override
    {
        EngineFixture::SetUp();
        AudioSystem::Instance().Init(true, kRate);
        // A fixed seed makes the random clips, waits and volumes repeat from one run to the next.
        engine::Random::InitState(7);
        g_paused = false;
        MMC::SetPausedReader(&ReadTestPaused);
    }
    // The tap is detached first because it points at a vector local to the test body, which is
    // gone by now. The scene is then torn down while the audio system is still up, and only after
    // that is the system shut down.
    void TearDown() override
    {
        AudioSystem::Instance().SetTap(nullptr);
        EngineFixture::TearDown();
        AudioSystem::Instance().Shutdown();
        MMC::SetPausedReader(nullptr);
        // The muted test stores 0 here; left behind, it would break the tests that expect sound to
        // be on by default.
        engine::PlayerPrefs::DeleteKey("Sound");
    }
    // Adds the component but runs no frame. Tests that need the first frame's work, such as
    // applying the sound setting, must call Step themselves.
    MMC& CreateController()
    {
        mixer_ = GameMixer::Create();
        camera_ = &engine::GameObject::Create("Main Camera");
        auto& controller = engine::GameObject::Create("MainMixerController")
                               .AddComponent<MMC>(mixer_, bank_, camera_);
        return controller;
    }
    // The frame runs before the mix, so a source started by a script is already one kDt into its
    // clip when Step returns. The count of started events in the last test depends on this order.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
        {
            engine::Engine::Instance().Frame(kDt);
            AudioSystem::Instance().Mix(static_cast<float>(kDt));
        }
    }
    // The starting value 1.0 matches neither level the tests expect (-80 and 0), so a failed read
    // cannot pass for a real one.
    static float MasterVol()
    {
        float v = 1.0f;
        EXPECT_TRUE(MMC::MainMixer()->GetFloat("MasterVol", v));
        return v;
    }

    static std::shared_ptr<SoundBank> bank_;
    engine::AudioMixerPtr mixer_;
    engine::GameObject* camera_ = nullptr;
};
std::shared_ptr<SoundBank> MainMixerControllerTest::bank_;

TEST_F(MainMixerControllerTest, CreatesItsGroupsOnTheHostAndStartsTheLoops)
{
    MMC& controller = CreateController();
    EXPECT_EQ(MMC::Instance(), &controller);
    EXPECT_EQ(MMC::CatSounds.InitialSize, 8);
    EXPECT_EQ(MMC::ContinousAmbient.InitialSize, 3);
    EXPECT_EQ(MMC::AmbientEvents.InitialSize, 8);
    EXPECT_EQ(MMC::PoleClips.InitialSize, 6);
    const std::vector<MMC::SourcesGroup*> order = {&MMC::CatSounds, &MMC::ContinousAmbient,
                                                   &MMC::AmbientEvents, &MMC::PoleClips};
    EXPECT_EQ(MMC::sourcesGroups, order);
    std::vector<engine::AudioSource*> onCamera;
    camera_->GetComponents(onCamera);
    // The sources sit on the camera, one component per source: 8 + 3 + 8 + 6 = 25.
    EXPECT_EQ(onCamera.size(), 25u);
    const char* paths[] = {"Ambient/Continous/Track01", "Ambient/Continous/Track02",
                           "Ambient/Continous/Track03"};
    for (int i = 0; i < 3; ++i)
    {
        engine::AudioSource* s = MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)].Get();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->loop());
        EXPECT_EQ(s->clip(), bank_->Ambient.Continuous.Clip[static_cast<std::size_t>(i)]);
        EXPECT_EQ(s->outputAudioMixerGroup()->path(), paths[i]);
        EXPECT_GE(s->volume(), 0.25f);
        EXPECT_LE(s->volume(), 1.0f);
    }
}

// Eight plays fill sources 0 to 7 and bring PlayFromIndex round to 0. With source 0 still busy,
// the ninth goes to a source appended to the list and leaves the index alone, so the next play
// tries source 0 again.
TEST_F(MainMixerControllerTest, TheNinthEffectPlaysOnAnExtraSourceAndSourceZeroIsTriedAgain)
{
    CreateController();
    Step(1);
    const auto& clip = bank_->FailStinger;  // 1.2 s: all nine overlap
    for (int i = 0; i < 8; ++i) MMC::Play(clip, MMC::CatSounds, 1.0f);
    EXPECT_EQ(MMC::CatSounds.PlayFromIndex, 0);
    EXPECT_EQ(MMC::CatSounds.Source.size(), 8u);
    MMC::Play(bank_->ButtonClick, MMC::CatSounds, 0.5f);
    ASSERT_EQ(MMC::CatSounds.Source.size(), 9u);
    engine::AudioSource* extra = MMC::CatSounds.Source.back().Get();
    EXPECT_EQ(extra->clip(), bank_->ButtonClick);
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_FLOAT_EQ(extra->volume(), 0.5f);
    EXPECT_EQ(extra->outputAudioMixerGroup()->path(), "ButtonClick");
    EXPECT_EQ(MMC::CatSounds.PlayFromIndex, 0);
    // Pausing reaches the extra source and does not end it.
    MMC::PauseSounds();
    // Ten steps are more than the six that finish the click below, so a paused source mistaken for
    // an ended one would already have been removed here.
    Step(10);
    EXPECT_EQ(MMC::CatSounds.Source.size(), 9u);
    MMC::UnPauseSounds();
    // The extra source is removed once its clip ends.
    Step(6);
    EXPECT_EQ(MMC::CatSounds.Source.size(), 8u);
    // Source 0 is still busy: the next effect again goes to an extra source.
    MMC::Play(bank_->ButtonClick, MMC::CatSounds, 1.0f);
    EXPECT_EQ(MMC::CatSounds.Source.size(), 9u);
    EXPECT_EQ(MMC::CatSounds.PlayFromIndex, 0);
    // 75 steps are 1.25 s, longer than the 1.2 s stinger even without the six steps already
    // played.
    Step(75);  // every stinger has ended
    EXPECT_EQ(MMC::CatSounds.Source.size(), 8u);
    // With source 0 free again the effect lands there, no source is added, and the index moves on
    // to 1.
    MMC::Play(bank_->ButtonClick, MMC::CatSounds, 1.0f);
    EXPECT_EQ(MMC::CatSounds.Source[0]->clip(), bank_->ButtonClick);
    EXPECT_EQ(MMC::CatSounds.PlayFromIndex, 1);
}

// The groups are static and outlive the camera that carries their sources. Their handles must
// therefore read as null once it is destroyed, and each call that walks a group must cope with
// that.
TEST_F(MainMixerControllerTest, TheSourcesObjectDestroyedMidPlayLeavesTheGroupsSilentNotDangling)
{
    CreateController();
    Step(1);
    // Eight busy sources and a ninth effect on an extra one, whose routine
    // waits for it to end.
    for (int i = 0; i < 8; ++i) MMC::Play(bank_->FailStinger, MMC::CatSounds, 1.0f);
    MMC::Play(bank_->ButtonClick, MMC::CatSounds, 1.0f);
    ASSERT_EQ(MMC::CatSounds.Source.size(), 9u);
    engine::Destroy(*camera_);
    Step(1);
    // A raw pointer does not turn null by itself as the handles do, so it is cleared by hand.
    camera_ = nullptr;

    for (MMC::SourcesGroup* group : MMC::sourcesGroups)
        for (const engine::Handle<engine::AudioSource>& source : group->Source)
            EXPECT_EQ(source, nullptr);
    // Everything that reaches the sources meets none, and says nothing of it.
    MMC::Play(bank_->ButtonClick, MMC::CatSounds, 1.0f);
    MMC::PlayRandomFromArray(bank_->Ambient.Events.Dog.Clip, MMC::AmbientEvents, 1.0f);
    MMC::PauseSounds();
    MMC::UnPauseSounds();
    MMC::CatSounds.FadeOutGroup(0.5f);
    // Two seconds of frames let the waiting routine notice that its source is gone and drop the
    // ninth entry, which the size of 8 below confirms.
    Step(120);  // the drift, the random events and the extra source's routine
    EXPECT_EQ(MMC::CatSounds.Source.size(), 8u) << "the extra source's routine ended";
    // A play that finds no source does not advance the index.
    EXPECT_EQ(MMC::CatSounds.PlayFromIndex, 0);
}

// Without a fourth argument the output group comes from the bank's mapping of the clip; with one,
// that group wins even for a mapped clip. The random pick can be any tick, so the test only asks
// that the clip belongs to the list.
TEST_F(MainMixerControllerTest, PlayUsesTheMappedGroupUnlessOneIsGiven)
{
    CreateController();
    MMC::Play(bank_->Pole.Piece.Clip[3], MMC::PoleClips, 1.0f);
    EXPECT_EQ(MMC::PoleClips.Source[0]->outputAudioMixerGroup()->path(), "Pole/Piece/Track04");
    engine::AudioMixerGroup* additional = mixer_->FindGroup("CharacterSounds/Additional");
    MMC::PlayRandomFromArray(bank_->Ticks.Clip, MMC::CatSounds, 1.0f, additional);
    EXPECT_EQ(MMC::CatSounds.Source[0]->outputAudioMixerGroup(), additional);
    EXPECT_NE(std::find(bank_->Ticks.Clip.begin(), bank_->Ticks.Clip.end(),
                        MMC::CatSounds.Source[0]->clip()),
              bank_->Ticks.Clip.end());
}

TEST_F(MainMixerControllerTest, MutedAtStartTheAmbienceStillRunsSilently)
{
    // Stored before the controller exists, so that the setting is in place when the first step
    // applies it.
    engine::PlayerPrefs::SetInt("Sound", 0);
    CreateController();
    std::vector<float> tap;
    AudioSystem::Instance().SetTap(&tap);
    Step(1);
    EXPECT_EQ(MasterVol(), -80.0f);
    const float before = MMC::ContinousAmbient.Source[0]->volume();
    Step(300);
    for (const engine::Handle<engine::AudioSource>& s : MMC::ContinousAmbient.Source)
    {
        EXPECT_TRUE(s->isPlaying());
        // Muting must not hold the loops still: after 1 + 300 steps each stands at 301 / 60 =
        // 5.017 s, wrapped by fmod should a clip be shorter than that.
        EXPECT_NEAR(s->time(), std::fmod(301 * kDt, s->clip()->length()), 1e-3);
    }
    EXPECT_NE(MMC::ContinousAmbient.Source[0]->volume(), before);
    // The output must be exactly zero: -80 dB taken as a plain gain would still let 0.0001 of the
    // signal through.
    EXPECT_EQ(*std::max_element(tap.begin(), tap.end()), 0.0f);
    MMC::UnMute();
    EXPECT_EQ(MasterVol(), 0.0f);
    Step(2);
    // Two steps mix 2 × 800 frames, so the last 1600 values were produced after UnMute whatever
    // the channel count.
    EXPECT_GT(*std::max_element(tap.end() - 1600, tap.end()), 0.001f);
}

// Mute is called before the first frame, and the stored setting, absent here and so on by default,
// overrides it during that frame.
TEST_F(MainMixerControllerTest, SoundOnByDefaultUnmutesBeforeTheFirstFrame)
{
    CreateController();
    MMC::Mute();
    Step(1);
    EXPECT_EQ(MasterVol(), 0.0f);
}

TEST_F(MainMixerControllerTest, PauseKeepsAnAmbienceSegmentWhereItWas)
{
    CreateController();
    Step(30);
    // Copies rather than references, so that the values from before the pause can be compared with
    // the live ones later.
    std::vector<MMC::OscilationValues> held;
    std::vector<float> volumes, times;
    for (int i = 0; i < 3; ++i)
    {
        held.push_back(MMC::Instance()->Oscilation(i));
        volumes.push_back(MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->volume());
        times.push_back(MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->time());
    }
    // Two separate switches: the flag is what the controller reads through its paused reader,
    // while PauseSounds acts on the sources. The test sets and clears both together.
    g_paused = true;
    MMC::PauseSounds();
    Step(600);  // ten seconds: longer than any segment or event wait
    for (int i = 0; i < 3; ++i)
    {
        const auto& now = MMC::Instance()->Oscilation(i);
        EXPECT_EQ(now.currentTime, held[i].currentTime);
        EXPECT_EQ(now.volToReach, held[i].volToReach);
        EXPECT_EQ(MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->volume(), volumes[i]);
        EXPECT_EQ(MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->time(), times[i]);
    }
    for (const engine::Handle<engine::AudioSource>& s : MMC::AmbientEvents.Source)
        EXPECT_FALSE(s->isPlaying());
    g_paused = false;
    MMC::UnPauseSounds();
    Step(1);
    for (int i = 0; i < 3; ++i)
    {
        const auto& now = MMC::Instance()->Oscilation(i);
        if (now.currentTime == 0.0f)
            continue;  // this frame ended the segment; it did not restart it early
        // Only the one frame after the pause may count: 1/60 s is added, not the 601 steps that
        // have passed since the values were held.
        EXPECT_NEAR(now.currentTime, held[i].currentTime + kDt, 1e-5);
        EXPECT_EQ(now.volToReach, held[i].volToReach);
        EXPECT_TRUE(MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->isPlaying());
    }
}

// The volumes span 0.25 to 1.0, and 0.625 is the midpoint that divides the quiet band from the
// loud one. With segments of 5 to 10 s, a minute shows several turns of each loop.
TEST_F(MainMixerControllerTest, TheDriftSwingsBetweenTheQuietAndTheLoudBand)
{
    CreateController();
    for (int frame = 0; frame < 3600; ++frame)
    {
        Step(1);
        for (int i = 0; i < 3; ++i)
        {
            const auto& v = MMC::Instance()->Oscilation(i);
            // A time of exactly 0 marks the frame in which a segment begins; frames in the middle
            // of one have nothing to check.
            if (v.currentTime != 0.0f)
                continue;
            // A segment just began: from a quiet level it heads for the loud band, and back.
            if (v.startVol <= 0.625f)
                EXPECT_GE(v.volToReach, 0.625f);
            else
                EXPECT_LE(v.volToReach, 0.625f);
            EXPECT_GE(v.timeToReach, 5.0f);
            EXPECT_LE(v.timeToReach, 10.0f);
        }
    }
}

// The cases take both ends of each range of draws: 0 to 7 bike, 8 to 19 car, 20 to 28 dog, then
// one draw each for 29, 30 and 31. Moving a boundary by one makes a case fail.
TEST_F(MainMixerControllerTest, EachDrawPlaysItsEventThroughItsGroup)
{
    CreateController();
    const auto& ev = bank_->Ambient.Events;
    struct Case
    {
        int r;
        // A case sets either this list, when the clip is picked at random, or single, when exactly
        // one clip can play.
        const std::vector<engine::AudioClipPtr>* from;
        engine::AudioClipPtr single;
        const char* path;
    };
    const Case cases[] = {
        {0, &ev.Bike.Clip, nullptr, "Events/Bike"},
        {7, &ev.Bike.Clip, nullptr, "Events/Bike"},
        {8, &ev.Car.Clip, nullptr, "Events/Car"},
        {19, &ev.Car.Clip, nullptr, "Events/Car"},
        {20, &ev.Dog.Clip, nullptr, "Events/Dog"},
        {28, &ev.Dog.Clip, nullptr, "Events/Dog"},
        {29, nullptr, ev.Motor, "Ambient/Events/Motor"},
        {30, nullptr, ev.Police, "Ambient/Events/Police"},
        {31, nullptr, ev.Workres, "Ambient/Events/Workers"},
    };
    for (const Case& c : cases)
    {
        // Stopping the sources frees the one at PlayFromIndex, so no extra source is needed. The
        // index is read before PlayEvent because playing moves it on.
        for (const engine::Handle<engine::AudioSource>& s : MMC::AmbientEvents.Source) s->Stop();
        const int index = MMC::AmbientEvents.PlayFromIndex;
        MMC::Instance()->PlayEvent(c.r, 0.4f);
        engine::AudioSource* s = MMC::AmbientEvents.Source[static_cast<std::size_t>(index)].Get();
        EXPECT_TRUE(s->isPlaying()) << c.r;
        EXPECT_FLOAT_EQ(s->volume(), 0.4f);
        EXPECT_EQ(s->outputAudioMixerGroup()->path(), c.path) << c.r;
        if (c.single)
            EXPECT_EQ(s->clip(), c.single) << c.r;
        else
            EXPECT_NE(std::find(c.from->begin(), c.from->end(), s->clip()), c.from->end()) << c.r;
    }
}

TEST_F(MainMixerControllerTest, FadeOutGroupSetsOneMinusTheLimitedValue)
{
    CreateController();
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {0.0f, 1.0f}, {0.25f, 0.75f},
                                             {1.0f, 0.0f}, {1.7f, 0.0f}, {-0.3f, 1.0f}};
    for (const auto& [vol, expected] : cases)
    {
        MMC::PoleClips.FadeOutGroup(vol);
        for (const engine::Handle<engine::AudioSource>& s : MMC::PoleClips.Source)
            EXPECT_FLOAT_EQ(s->volume(), expected) << vol;
    }
}

TEST_F(MainMixerControllerTest, AudioScriptPlaysItsClipOnItsSource)
{
    auto& object = engine::GameObject::Create("Poster");
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& script = object.AddComponent<AudioScript>();
    script.SoundClip = bank_->BestScore;
    script.SoundSource = &source;
    // The clip reaches the source during the first frame; SoundPlay is called only after that.
    Step(1);
    EXPECT_EQ(source.clip(), bank_->BestScore);
    script.SoundPlay();
    EXPECT_TRUE(source.isPlaying());
}

// A minute of the menu's soundscape, written to mixer_60s.wav in the build
// directory for listening (sox mixer_60s.wav -n stats).
TEST_F(MainMixerControllerTest, AMinuteOfAmbienceDriftsPlaysEventsAndStaysBelowMinusOneDb)
{
    const std::string path = (testsupport::OutputDir(".") / "mixer_60s.wav").string();
    // Capture starts before the first step, so the file holds all 3600 steps, which is the 60 s
    // checked below.
    ASSERT_TRUE(AudioSystem::Instance().SetCaptureFile(path));
    CreateController();
    std::set<const engine::AudioSource*> wasPlaying;
    int events = 0;
    std::map<int, std::pair<float, float>> volumeRange;
    for (int frame = 0; frame < 3600; ++frame)
    {
        Step(1);
        for (const engine::Handle<engine::AudioSource>& s : MMC::AmbientEvents.Source)
        {
            // A source started in this step has played one kDt by now, and one started a step
            // earlier two. The small slack absorbs rounding, and each start is counted once.
            if (s->isPlaying() && s->time() <= kDt + 1e-4f)
                ++events;  // started this frame
        }
        for (int i = 0; i < 3; ++i)
        {
            const float v = MMC::ContinousAmbient.Source[static_cast<std::size_t>(i)]->volume();
            // The first frame stores (v, v) for the loop; later ones find that entry and widen it.
            auto [it, fresh] = volumeRange.emplace(i, std::make_pair(v, v));
            it->second.first = std::min(it->second.first, v);
            it->second.second = std::max(it->second.second, v);
        }
    }
    // Shut down before reading, so that the capture is finished. TearDown shuts down again, so a
    // second call has to be harmless.
    AudioSystem::Instance().Shutdown();
    // One event every 2..4 s and a frame: 15 to 30 in a minute.
    EXPECT_GE(events, 14);
    EXPECT_LE(events, 30);
    for (const auto& [i, range] : volumeRange)
        EXPECT_GT(range.second - range.first, 0.2f) << "loop " << i;
    auto clip = engine::WavFile::Read(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 60.0f, 1e-3);
    double sum = 0;
    float peak = 0;
    for (float s : clip->ToFloats())
    {
        peak = std::max(peak, std::fabs(s));
        sum += s * s;
    }
    const float peakDb = 20.0f * std::log10(peak);
    // Ten times the logarithm of the mean square equals twenty times that of its root. A silent
    // file gives minus infinity, which passes the peak limit but fails the -40 dB floor.
    const float rmsDb = 10.0f * static_cast<float>(std::log10(sum / clip->pcm().size()));
    RecordProperty("peak_dbfs", std::to_string(peakDb));
    RecordProperty("rms_dbfs", std::to_string(rmsDb));
    std::printf("60 s mix: %d events, peak %.2f dBFS, rms %.2f dBFS\n", events, peakDb, rmsDb);
    EXPECT_LE(peakDb, -1.0f);
    EXPECT_GT(rmsDb, -40.0f);
}

}  // namespace
}  // namespace game
