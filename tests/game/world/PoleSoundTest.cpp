// The crack and fall sounds the platform clips ask for: heard while the pole
// is in view, silent once its crack controller lies left of the view.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "game/audio/GameMixer.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBankSynth.h"
#include "game/camera/CameraScript.h"
#include "game/world/CourseFixture.h"
#include "game/world/PoleCrackController.h"

namespace
{
using engine::Vector3;
using game::MainMixerController;

// Parameterised test that asks a pole's crack controller for its crack or fall sound at a set
// distance from the camera's left edge, then counts the sources playing. The fixture builds the
// course first, then starts audio and adds the mixer controller, which takes the suite-wide sound
// bank. Each case moves the controller, makes one call and expects one playing source or none.
struct SoundCase
{
    const char* name;
    float xFromLeftEdge;  // the crack controller's x minus the view's left edge
    bool fall;            // PlayFall, else PlayCrack
    bool heard;
};

class PoleSound : public worldtest::CourseFixture, public ::testing::WithParamInterface<SoundCase>
{
protected:
    void SetUp() override
    {
        CourseFixture::SetUp();
        engine::AudioSystem::Instance().Init(true, 48000);
        engine::GameObject::Create("MainMixerController")
            .AddComponent<MainMixerController>(game::GameMixer::Create(), bank);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the course goes first, while the audio system is still up.
        CourseFixture::TearDown();
        engine::AudioSystem::Instance().Shutdown();
    }
    static void SetUpTestSuite() { bank = game::SoundBankSynth::Build(48000); }
    static void TearDownTestSuite() { bank.reset(); }
    static inline std::shared_ptr<game::SoundBank> bank;
    static int PlayingPoleSources()
    {
        int n = 0;
        // The clips are reached through a static member, so no controller instance is needed; each
        // isPlaying() adds 0 or 1.
        for (const engine::Handle<engine::AudioSource>& s : MainMixerController::PoleClips.Source)
            n += s->isPlaying();
        return n;
    }
};

TEST_P(PoleSound, PlaysOnlyRightOfTheViewsLeftEdge)
{
    const SoundCase& c = GetParam();
    auto* crack = Pole(0).platform->GetComponent<game::PoleCrackController>();
    ASSERT_NE(crack, nullptr);
    // Starting from silence means the count after the call comes from that call alone.
    ASSERT_EQ(PlayingPoleSources(), 0);
    // Half a view width left of the camera's centre: with the camera at x 10 and a width of 6 the
    // edge is 7, and an offset of -0.25 puts the controller at 6.75.
    const float leftEdge = game::CameraScript::Camera()->transform().position().x -
                           game::CameraScript::CameraSize::Width() * 0.5f;
    const Vector3 p = crack->transform().position();
    crack->transform().SetPosition({leftEdge + c.xFromLeftEdge, p.y, p.z});
    if (c.fall)
        crack->PlayFall();
    else
        crack->PlayCrack(1);
    EXPECT_EQ(PlayingPoleSources(), c.heard ? 1 : 0) << c.name;
}

// The 0.0 cases pin the boundary: a controller exactly on the edge is already silent.
INSTANTIATE_TEST_SUITE_P(Edges, PoleSound,
                         ::testing::Values(SoundCase{"crack in view", 0.25f, false, true},
                                           SoundCase{"crack on the edge", 0.0f, false, false},
                                           SoundCase{"crack left of view", -0.25f, false, false},
                                           SoundCase{"fall in view", 0.25f, true, true},
                                           SoundCase{"fall on the edge", 0.0f, true, false},
                                           SoundCase{"fall left of view", -0.25f, true, false}));

}  // namespace
