// The aim: pivot geometry, angle limits, the fire lag, the smoothing ring,
// the ticks, and the per-frame decisions of a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/PhonePlatform.h"
#include "game/core/TempPrefs.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/IController.h"
#include "game/gameplay/Slingshot.h"
#include "game/gameplay/SlingshotObject.h"
#include "support/EngineFixture.h"

namespace
{
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::GameState;
using game::Slingshot;

// Puts the slingshot's aim through a scripted touch and checks the numbers that come out.
// FakeController stands in for the screen: a test sets its touch and position, and the slingshot
// reads them as player input. SlingshotMath calls the aiming methods directly on a slingshot
// without a cat, so its tests set the multiplier, angle or pull themselves and StartAiming must
// come before LookAtTargetDirection. SlingshotDrag instead builds manager, cat and slingshot and
// lets engine frames make the decisions. Both rest on SlingshotFixture, which keeps saved data
// apart; the Ticks cases need no engine at all.
class FakeController : public game::IController
{
public:
    bool touched = false;
    Vector3 position{};
    bool IsScreenTouched() override { return touched; }
    Vector3 GetTouchPosition() override { return position; }
};

// Both fixtures' common ground: the engine, saved data of their own, and the
// guided first jump already done.
class SlingshotFixture : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        prefs = std::make_unique<gametest::TempPrefs>();
        // Written after the temporary prefs exist, so the key lands in them and not in whatever
        // store was there before.
        engine::PlayerPrefs::SetInt(Slingshot::TutNextKey, 0);
    }
    // The engine goes down first, while the temporary prefs still exist, so anything that touches
    // saved data during shutdown still finds them.
    void TearDown() override
    {
        EngineFixture::TearDown();
        prefs.reset();
    }
    std::unique_ptr<gametest::TempPrefs> prefs;
};

class SlingshotMath : public SlingshotFixture
{
protected:
    void SetUp() override
    {
        SlingshotFixture::SetUp();
        sling = &gametest::MakeSlingshot();
        // The slingshot gets a plain pointer to a fixture member. The member outlives TearDown, so
        // it is still there while the engine shuts down.
        sling->controller = &input;
    }
    // Sets the pull straight up (angle 0) to `pull`.
    void Pull(float pull)
    {
        sling->SetAngle(0.0f);
        // Set directly, past the multiplier and the cap that a real touch goes through. With the
        // angle at 0 the whole force is in y, which is why the tests below read y alone.
        sling->distance = pull;
    }
    FakeController input;
    Slingshot* sling = nullptr;
};

struct ScreenCase
{
    float width;
    float dpi;
};

class StillTouch : public SlingshotMath, public ::testing::WithParamInterface<ScreenCase>
{
};

// The finger stays where it went down, so the pull comes from the start of the aim alone, and
// every screen must give the same one. A pull of 1.921 at 51.34 degrees is 1.2 to the right and
// 1.5 up. Angle() counts from straight up, so it is 90 less than the heading, wrapped into 0 to
// 360: 51.34 - 90 + 360 = 321.34.
TEST_P(StillTouch, AimsAt51Point3DegreesWithPull1Point92)
{
    // No frame runs in this test, so Start has not worked out the multiplier and it has to be
    // given here.
    sling->distanceMultiplier = Slingshot::DistanceMultiplierFor(GetParam().width, GetParam().dpi);
    input.position = {GetParam().width * 0.4f, 500.0f, 0.0f};
    sling->StartAiming();
    sling->LookAtTargetDirection();
    const Vector2 up = sling->transform().up();
    EXPECT_NEAR(std::atan2(up.y, up.x) * engine::Mathf::Rad2Deg, 51.34f, 0.01f);
    EXPECT_NEAR(sling->distance, 1.921f, 0.001f);
    EXPECT_NEAR(sling->Angle(), 321.34f, 0.01f);
    EXPECT_NEAR(
        engine::Mathf::InverseLerp(Slingshot::MinDistance, Slingshot::MaxDistance, sling->distance),
        0.3667f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Screens, StillTouch,
                         ::testing::Values(ScreenCase{720, 320}, ScreenCase{1080, 440},
                                           ScreenCase{540, 240}, ScreenCase{1440, 560},
                                           ScreenCase{320, 120}));

TEST_F(SlingshotMath, DistanceMultiplierUsesTheWidthTwice)
{
    // The diagonal is taken of a square with the screen's width as its side, width times the root
    // of 2. For 720 that is about 1018.23, and 14.686 / 1018.23 gives about 0.01442 per pixel.
    EXPECT_NEAR(Slingshot::DistanceMultiplierFor(1080.0f, 440.0f), 0.0070f, 0.00005f);
    // Height plays no part: the same width and density give the same pull per pixel.
    EXPECT_FLOAT_EQ(Slingshot::DistanceMultiplierFor(720.0f, 320.0f),
                    0.01f * 1468.6047f / (720.0f * std::sqrt(2.0f)));
}

TEST_F(SlingshotMath, StartLogsTheDensityAndScalesThePullToTheScreenWidth)
{
    // Both values must be in place before the first frame, because Start reads them there and
    // works out the multiplier once.
    engine::Screen::SetResolution(1080, 1920);
    engine::Screen::SetDpi(440.0f);
    Frames(1);
    // A desktop window stands in for a phone of its width; a phone reports its own.
    const float dpi = game::IsPhonePlatform() ? 440.0f : 320.0f;
    // std::to_string writes six decimals, so the log has to hold "320.000000" or "440.000000", not
    // the bare number.
    EXPECT_TRUE(engine::Log::Contains("TLH::dpi = " + std::to_string(dpi)));
    EXPECT_FLOAT_EQ(sling->distanceMultiplier, Slingshot::DistanceMultiplierFor(1080.0f, dpi));
}

TEST_F(SlingshotMath, PullIsCappedAtMaxDistance)
{
    sling->distanceMultiplier = Slingshot::DistanceMultiplierFor(720, 320);
    input.position = {360, 900, 0};
    sling->StartAiming();
    // The finger moves about 969 pixels, which at 0.01442 per pixel is some 14 units, far more
    // than the cap lets through.
    input.position = {0, 0, 0};
    sling->LookAtTargetDirection();
    EXPECT_FLOAT_EQ(sling->distance, Slingshot::MaxDistance);
    EXPECT_NEAR(sling->CurrentForce().magnitude(), 502.55f, 0.01f);
}

struct AngleCase
{
    float angle;
    bool allowed;
};

class AngleLimits : public SlingshotMath, public ::testing::WithParamInterface<AngleCase>
{
};

// Checks the static rule and the slingshot's own answer against the same table. Angle 290 is a
// heading of 290 + 90 - 360 = 20 degrees above the horizontal on the right, and 0 is straight up.
// Both ends are allowed, while 0.1 already leans left and 289.9 is already too flat.
TEST_P(AngleLimits, AllowsUpToTheRightBetween290And360AndExactlyZero)
{
    EXPECT_EQ(Slingshot::IsAllowedAngle(GetParam().angle), GetParam().allowed);
    sling->SetAngle(GetParam().angle);
    EXPECT_EQ(sling->IsCorrectAngle(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleLimits,
                         ::testing::Values(AngleCase{0.0f, true}, AngleCase{290.0f, true},
                                           AngleCase{0.1f, false}, AngleCase{289.9f, false},
                                           AngleCase{321.34f, true}, AngleCase{359.9f, true},
                                           AngleCase{180.0f, false}, AngleCase{45.0f, false}));

TEST_F(SlingshotMath, CachedAngleTestUsesTheOldestQueuedAngle)
{
    EXPECT_FALSE(sling->IsCorrectAngleCached());  // nothing queued yet
    sling->SetAngle(300.0f);
    sling->SetLineColor();
    for (int i = 0; i < 4; ++i)
    {
        sling->SetAngle(100.0f);  // a flick to a forbidden angle
        sling->SetLineColor();
    }
    // Five angles are queued by now, 300 first and then four times 100, so the oldest is still the
    // allowed one and the late flick does not count.
    EXPECT_TRUE(sling->IsCorrectAngleCached());
    sling->SetLineColor();  // six queued: the queue keeps aimDelayFramesCount + 2
    // The seventh angle pushes out the 300. Six times 100 remain, so the test now fails on the
    // oldest.
    sling->SetLineColor();
    EXPECT_FALSE(sling->IsCorrectAngleCached());
    EXPECT_EQ(sling->anglesQueue.size(), 6u);
}

// Each call queues the current force and returns an older one. Pulls of 1 to 8 make every force
// recognisable: call 6 returns pull 2 and call 8 returns pull 4. Dividing by ForceMultiplier turns
// the forces back into pulls.
TEST_F(SlingshotMath, FireLagReturnsTheForceOfFourCallsEarlier)
{
    std::vector<float> fired;
    for (int call = 1; call <= 8; ++call)
    {
        Pull(static_cast<float>(call));
        fired.push_back(sling->CalculateActualCatForce().y / Slingshot::ForceMultiplier);
    }
    // Until five are queued the first frame's force is fired; then the one four calls back.
    const std::vector<float> expected{1, 1, 1, 1, 1, 2, 3, 4};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(fired[i], expected[i], 1e-4f) << "call " << i + 1;
}

TEST_F(SlingshotMath, FireLagOfZeroFiresTheSmoothedForceWithoutAddingToIt)
{
    sling->trajectoryDelayFrames = 0;
    Pull(2.0f);
    // Puts one sample in the smoothing ring. Its average is 2 / 4 = 0.5 of ForceMultiplier, and
    // the call below must return just that: a second sample would double it and leave two entries
    // in the ring. The lag's own queue stays empty.
    sling->CalculateSmoothCatForce(true);
    const Vector2 f = sling->CalculateActualCatForce();
    EXPECT_NEAR(f.y, 2.0f * Slingshot::ForceMultiplier / 4.0f, 1e-3f);
    EXPECT_EQ(sling->cachedAimForce.size(), 1u);
    EXPECT_TRUE(sling->cachedForce.empty());
}

// The sum is divided by four even while slots are still missing, so the force builds up over the
// first frames: one full sample gives a quarter, two give a half. The fifth call replaces a full
// sample with an equal one and stays at 1. A zero pull then leaves three full samples of four,
// 0.75.
TEST_F(SlingshotMath, SmoothingRingDividesByFourFromTheStart)
{
    Pull(4.0f);
    const float full = 4.0f * Slingshot::ForceMultiplier;
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float share : expected)
        EXPECT_NEAR(sling->CalculateSmoothCatForce(true).y, share * full, 1e-3f);
    // A full ring overwrites its oldest slot first.
    Pull(0.0f);
    EXPECT_NEAR(sling->CalculateSmoothCatForce(true).y, 0.75f * full, 1e-3f);
    EXPECT_EQ(sling->cachedAimForce.size(), 4u);
}

struct TickCase
{
    float last;
    float n;
    std::vector<int> ticks;
};

// A plain test without the engine: CrossedTicks works on its arguments alone.
class Ticks : public ::testing::TestWithParam<TickCase>
{
};

// A mark counts when the pull passes it in either direction, not when the pull merely starts or
// ends on it. So 0.31 to 0.29 gives mark 1, while 0.1 to 0.3 gives nothing. The order is that of
// the marks and not of the movement: 0.95 down to 0.69 still lists 3 before 4.
TEST_P(Ticks, MarksCrossedStrictlyInMarkOrder)
{
    // Room for all five marks. The array is not initialised, so just the first `count` entries may
    // be read.
    int out[5];
    const int count = Slingshot::CrossedTicks(GetParam().last, GetParam().n, out);
    EXPECT_EQ(std::vector<int>(out, out + count), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Pulls, Ticks,
                         ::testing::Values(TickCase{0.0f, 0.2f, {0}}, TickCase{0.0f, 0.35f, {0, 1}},
                                           TickCase{0.0f, 1.0f, {0, 1, 2, 3, 4}},
                                           TickCase{0.35f, 0.05f, {0, 1}},
                                           TickCase{0.31f, 0.29f, {1}}, TickCase{0.1f, 0.3f, {}},
                                           TickCase{0.3f, 0.3f, {}}, TickCase{0.2f, 0.2f, {}},
                                           TickCase{0.5f, 0.1f, {1}},
                                           TickCase{0.95f, 0.69f, {3, 4}}));

// A drag in the frame loop: the cat at rest on a box, the state Running.
class SlingshotDrag : public SlingshotFixture
{
protected:
    void SetUp() override
    {
        SlingshotFixture::SetUp();
        auto& managerObject = GameObject::Create("GameManager");
        manager = &managerObject.AddComponent<game::GameManager>();
        manager->SetController(std::make_unique<FakeController>());
        // The manager now owns the controller, so the fixture keeps a borrowed pointer. The cast
        // holds because the line above installed a FakeController.
        input = static_cast<FakeController*>(game::GameManager::Controller());

        // Holds back the Awakes until EndBuild, so cat and slingshot wake with their children,
        // references and dotted line already in place.
        engine::Engine::Instance().BeginBuild();
        auto& catObject = GameObject::Create("Cat");
        auto& body = catObject.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);  // at rest without a pole under it
        auto& skin = GameObject::Create("Skin", &catObject.transform());
        skin.AddComponent<engine::BoxCollider2D>(Vector2{0.5f, 0.5f});
        cat = &catObject.AddComponent<game::Cat>();
        sling = &gametest::MakeSlingshot(cat);
        line = sling->GetComponent<engine::LineRenderer>();
        engine::Engine::Instance().EndBuild();
        game::GameManager::SetState(GameState::Running);
        Frames(1);
        // Must follow the first frame: Start works out a multiplier from the actual screen there
        // and would overwrite this one.
        sling->distanceMultiplier = Slingshot::DistanceMultiplierFor(720, 320);
    }
    // The touch stays down afterwards, so a second Hold without a Release continues the same drag
    // from a new position.
    void Hold(Vector3 p, int frames)
    {
        input->touched = true;
        input->position = p;
        Frames(frames);
    }
    void Release()
    {
        input->touched = false;
        Frames(1);
    }
    game::GameManager* manager = nullptr;
    FakeController* input = nullptr;
    game::Cat* cat = nullptr;
    Slingshot* sling = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(SlingshotDrag, StillTouchDrawsTheArcAndFiresOnRelease)
{
    // Enough frames for the lagged force to have caught up. The finger is still, so each queued
    // force is the same and the shot matches the pull of 1.921 at 51.34 degrees.
    Hold({300, 400, 0}, 6);
    EXPECT_TRUE(sling->isAiming);
    EXPECT_GT(line->positionCount(), 1);
    Release();
    EXPECT_FALSE(sling->isAiming);
    // A shot switches the slingshot component off; a drag that does not fire leaves it on.
    EXPECT_FALSE(sling->enabled());
    EXPECT_NEAR(sling->FiredWithForce.magnitude(), 1.921f * Slingshot::ForceMultiplier, 0.2f);
    EXPECT_NEAR(
        std::atan2(sling->FiredWithForce.y, sling->FiredWithForce.x) * engine::Mathf::Rad2Deg,
        51.34f, 0.05f);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(SlingshotDrag, PullBelowHalfDrawsNothingAndDoesNotFire)
{
    const Vector3 start{300, 400, 0};
    Hold(start, 1);
    // Towards the pivot: a pull of 0.3.
    const float m = sling->distanceMultiplier;
    // Dividing by the multiplier turns units into pixels: 1.5 / 0.01442 is about 104 to the left,
    // and 1.2 / 0.01442 about 83 down.
    Hold(start + Vector3{-1.5f / m, -1.5f / m + 0.3f / m, 0.0f}, 5);
    EXPECT_NEAR(sling->distance, 0.3f, 1e-3f);
    EXPECT_EQ(line->positionCount(), 0);
    Release();
    EXPECT_TRUE(sling->enabled());
    EXPECT_EQ(sling->FiredWithForce, Vector2{});
}

TEST_F(SlingshotDrag, PressOnAButtonNeverAims)
{
    auto& events = GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& button = GameObject::Create("PauseButton");
    Frames(1);
    events.SetSelectedGameObject(&button);
    Hold({300, 400, 0}, 3);
    EXPECT_FALSE(sling->isAiming);
    events.SetSelectedGameObject(nullptr);
    // The finger was never lifted in between, so an aim can begin in the middle of a touch, as
    // soon as the button is no longer selected.
    Hold({300, 400, 0}, 1);
    EXPECT_TRUE(sling->isAiming);
}

TEST_F(SlingshotDrag, NoAimOutsideRunningOrWhileTheCatMoves)
{
    game::GameManager::SetState(GameState::Paused);
    Hold({300, 400, 0}, 2);
    EXPECT_FALSE(sling->isAiming);
    // Back to Running, so that the cat's movement is the one thing left to prevent the aim.
    game::GameManager::SetState(GameState::Running);
    // The body has no gravity, so this velocity is not worn down before the slingshot looks at it.
    cat->CatRigidbody()->SetVelocity({0.0f, 1.0f});
    Hold({300, 400, 0}, 1);
    EXPECT_FALSE(sling->isAiming);
}

}  // namespace
