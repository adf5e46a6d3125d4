// The camera's framings: the pan into a run, the vertical follow, the
// failure flash and the pan back to the menu.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/CourseFixture.h"

namespace
{
using engine::Vector3;
using game::CameraScript;
using game::GameManager;
using game::GameState;

// Adds the camera's position to the course fixture. VerticalFollow below builds on it too, so a
// change here reaches the parameterised flights as well.
class Camera : public worldtest::CourseFixture
{
protected:
    Vector3 CameraPos() const { return cameraScript->transform().position(); }
};

TEST_F(Camera, RunStartPutsTheCatAQuarterViewFromTheLeftEdge)
{
    manager->StartGame();
    Frames(1);
    EXPECT_TRUE(cameraScript->IsWorking());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pan runs in real time";
    ASSERT_TRUE(RunUntil([] { return GameManager::State() == GameState::Running; }, 2.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(cameraScript->IsWorking());
    // The view is centred on the camera, so its left edge lies half a width to the left. With a
    // view 8 units wide and the camera at x = 10, the edge is at 6 and the cat must stand at 8.
    const float leftEdge = CameraPos().x - CameraScript::CameraSize::Width() * 0.5f;
    EXPECT_NEAR(cat->transform().position().x - leftEdge, CameraScript::CameraSize::Width() * 0.25f,
                1e-3f);
    EXPECT_TRUE(loseArea->activeSelf());
}

TEST_F(Camera, TheMoveBackEndsInMenuOnlyWhenTheRunIsOver)
{
    StartRun();
    const float startX = CameraPos().x;
    // The move itself is the same in both halves of this test, one view width to the left. Only
    // the state at its end decides whether the menu follows, so a running game stays Running.
    cameraScript->SetCameraBackToMenu(false);  // the run is still Running
    ASSERT_TRUE(RunUntil([&] { return !cameraScript->IsWorking(); }, 2.0f));
    EXPECT_EQ(GameManager::State(), GameState::Running);
    EXPECT_NEAR(CameraPos().x, startX - CameraScript::CameraSize::Width(), 1e-3f);
    // Now the run is over, so the same call must also stop time, switch the lose area off and
    // bring the camera back to its first height.
    GameManager::SetState(GameState::FirstFinished);
    cameraScript->SetCameraBackToMenu(false);
    ASSERT_TRUE(RunUntil([&] { return !cameraScript->IsWorking(); }, 2.0f));
    EXPECT_EQ(GameManager::State(), GameState::Menu);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(loseArea->activeSelf());
    EXPECT_NEAR(CameraPos().y, cameraScript->InitialCamPos().y, 1e-4f);
}

TEST_F(Camera, OneFlashAtATimeThenOneContinuePrompt)
{
    StartRun();
    int prompts = 0;
    manager->ContinuePrompt.AddListener([&] { ++prompts; });
    const Vector3 before = CameraPos();
    cameraScript->ShowFlash();
    // The second call arrives while the first flash is still showing and must not start another,
    // which would bring a second prompt.
    cameraScript->ShowFlash();
    EXPECT_TRUE(cameraScript->flashRenderer->enabled());
    const float started = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return prompts > 0; }, 1.0f));
    // The flash may end up to one and a half frames off its duration, because the end is only
    // noticed on a frame.
    EXPECT_NEAR(engine::Time::time() - started, CameraScript::FlashDuration, 1.5f / 60.0f);
    EXPECT_FALSE(cameraScript->flashRenderer->enabled());
    // Half a second more at 60 frames a second gives a wrongly started second flash time to raise
    // its prompt.
    Frames(30);
    EXPECT_EQ(prompts, 1);
    // The shake circles the start point at radius 0.1.
    EXPECT_NEAR((CameraPos() - before).magnitude(), 0.1f, 1e-3f);
}

struct FollowCase
{
    const char* name;
    float startAbove;  // the cat's height above the target pole's pivot
    // Positive is upwards, in units per second.
    float vy;
    bool followed;
};

class VerticalFollow : public Camera, public ::testing::WithParamInterface<FollowCase>
{
};

TEST_P(VerticalFollow, StopsOnlyWhenDescendingBelowTheTarget)
{
    StartRun();
    const FollowCase& c = GetParam();
    game::Ground& target = Pole(1);
    auto* body = cat->CatRigidbody();
    // Without gravity the speed stays as set, so the distance covered in the ten frames below is
    // known.
    body->SetGravityScale(0.0f);
    cat->transform().SetPosition(target.transform().position() +
                                 Vector3{-1.0f, c.startAbove, 0.0f});
    body->SetVelocity({0.0f, c.vy});
    Frames(1);
    cat->SetFollowVertically(true);
    cameraScript->StartCoroutine(cameraScript->FollowCatVertically(cat, &target));
    const float offset = cat->transform().position().y - CameraPos().y;
    Frames(10);
    // Ten frames are a sixth of a second: at -2 the cat drops about 0.33 units. A camera that has
    // stopped lets the gap change by that much, well over 0.1, while one that follows keeps it
    // within 0.02.
    const float gap = cat->transform().position().y - CameraPos().y;
    if (c.followed)
        EXPECT_NEAR(gap, offset, 0.02f) << c.name;
    else
        EXPECT_GT(std::fabs(gap - offset), 0.1f) << c.name;
    cat->SetFollowVertically(false);
}

// The first flight is below the target but rising, the second descends but is still above it, and
// only the third meets both conditions for stopping. The tests are named by index because
// GoogleTest does not accept spaces in a name.
INSTANTIATE_TEST_SUITE_P(
    Flights, VerticalFollow,
    ::testing::Values(FollowCase{"rising below the target", -1.0f, 3.0f, true},
                      FollowCase{"descending above the target", 3.0f, -2.0f, true},
                      FollowCase{"descending below the target", -0.2f, -2.0f, false}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

}  // namespace
