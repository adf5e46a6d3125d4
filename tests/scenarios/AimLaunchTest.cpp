// The slingshot in the real game scene: a drag through the real input path
// launches the cat along the arc it drew, with the velocity the arc
// predicted; the skin's animator follows the pull and the flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AimSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/gameplay/CatAnimator.h"
#include "game/gameplay/CatSkins.h"
#include "game/scene/SceneTuning.h"
#include "game/scene/ScriptRunner.h"
#include "support/OutputDir.h"

namespace
{
using aimtest::AimScene;
using aimtest::StepRecorder;
using engine::Vector2;
using engine::Vector3;

// A finger a little up-right of where it came down: pull 2.38 at 51.3
// degrees, about the gap to the next pole.
const Vector2 kTouchDown{420.0f, 700.0f};
const Vector2 kTouchAim{445.0f, 725.0f};
constexpr int kMoveFrames = 8;
// Long enough for the fire lag (5) and the smoothing ring (4) to hold only
// the still finger's force: the drawn arc is then the fired one.
constexpr int kHoldFrames = 8;

class AimLaunch : public AimScene
{
protected:
    void Aim()
    {
        harness_->Down(kTouchDown);
        harness_->Step(1);
        for (int i = 1; i <= kMoveFrames; ++i)
        {
            harness_->Move(kTouchDown +
                           (kTouchAim - kTouchDown) * (static_cast<float>(i) / kMoveFrames));
            harness_->Step(1);
        }
        harness_->Step(kHoldFrames);
    }
    std::vector<Vector3> DrawnArc()
    {
        std::vector<Vector3> arc;
        const auto& line = *Sling().lineRenderer;
        for (int i = 0; i < line.positionCount(); ++i) arc.push_back(line.GetPosition(i));
        return arc;
    }
    engine::Animator& SkinAnimator() { return *Cat().Animator()->animator; }
    std::string StateName() { return *SkinAnimator().GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AimLaunch, DragLaunchesTheCatAlongTheArcItDrew)
{
    StartRun();
    auto& recorder = Cat().gameObject().AddComponent<StepRecorder>();
    Aim();
    ASSERT_TRUE(Sling().isAiming);
    EXPECT_NEAR(Sling().distance, 2.38f, 0.01f);
    const Vector2 aimedForce = Sling().CurrentForce();
    const std::vector<Vector3> arc = DrawnArc();
    ASSERT_GE(arc.size(), 10u);
    EXPECT_TRUE(
        harness_->Screenshot((testsupport::OutputDir("scene-shots") / "aim_mid_aim.png").string()));

    harness_->Up();
    ASSERT_TRUE(harness_->RunUntil(
        [this] { return !Cat().CanJump() && Body().velocity().sqrMagnitude() > 0; }, 1.0f));
    const Vector2 fired = Sling().FiredWithForce;
    EXPECT_EQ(fired.x, aimedForce.x);
    EXPECT_EQ(fired.y, aimedForce.y);
    EXPECT_FALSE(Sling().enabled());

    harness_->RunSeconds(2.0f);
    // The last sample at rest is the state before the step that applied the force.
    const auto& s = recorder.samples;
    auto launch = std::find_if(s.begin(), s.end(),
                               [](const auto& k) { return k.velocity.sqrMagnitude() > 0; });
    ASSERT_NE(launch, s.end());
    ASSERT_NE(launch, s.begin());
    const std::size_t start = static_cast<std::size_t>(launch - s.begin()) - 1;
    const float dt = engine::Time::fixedDeltaTime();
    const float mass = Body().mass();
    const float g = engine::Physics2D::gravity().y;
    // One step of the fired force: force / mass * dt, the gravity of that step on top.
    EXPECT_EQ(launch->velocity.x, fired.x / mass * dt);
    EXPECT_FLOAT_EQ(launch->velocity.y, fired.y / mass * dt + g * dt);

    // Point i of the arc is the prediction five steps after point i - 1.
    const Vector2 origin = s[start].position;
    EXPECT_NEAR(arc[0].x, origin.x, 1e-4f);
    EXPECT_NEAR(arc[0].y, origin.y, 1e-4f);
    float worst = 0.0f;
    std::size_t compared = 0;
    for (std::size_t i = 1; i < arc.size(); ++i)
    {
        // The state after n steps of flight is sample start + n.
        const std::size_t k =
            start + i * static_cast<std::size_t>(game::Slingshot::TimeBetweenSteps);
        if (k >= s.size() || s[k].touching)
            break;
        const float t = static_cast<float>(k - start) * dt;
        const float off = Vector2::Distance(s[k].position, Vector2{arc[i].x, arc[i].y});
        // The physics moves by v * dt after updating v, the prediction by
        // v * dt + a * dt^2 / 2: half a step of gravity apart per step.
        EXPECT_LT(off, 0.5f * std::fabs(g) * dt * t + 1e-3f)
            << "point " << i << " at " << t << " s";
        worst = std::max(worst, off);
        ++compared;
    }
    EXPECT_GE(compared, 8u);
    std::cout << "[ measured ] fired (" << fired.x << ", " << fired.y << "), launch v ("
              << launch->velocity.x << ", " << launch->velocity.y << "), " << compared
              << " arc points compared, worst offset " << worst << "\n";
}

TEST_F(AimLaunch, CrouchFollowsThePullAndTheFlightTimesJumpAndFall)
{
    StartRun();
    Aim();
    const float n = engine::Mathf::InverseLerp(game::Slingshot::MinDistance,
                                               game::Slingshot::MaxDistance, Sling().distance);
    const engine::AnimatorStateInfo pre = SkinAnimator().GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(pre.IsName(game::CatAnimator::JumpPreState));
    EXPECT_NEAR(pre.normalizedTime, n, 1e-5f);

    harness_->Up();
    ASSERT_TRUE(
        harness_->RunUntil([this] { return StateName() == game::CatSkins::JumpState; }, 0.5f));
    const float tUp = Cat().CalculateStartVerticalVelocity(Sling().FiredWithForce);
    EXPECT_FLOAT_EQ(SkinAnimator().speed(), game::Cat::DefaultAnimationSpeed / tUp);
    // The rise's pose ends at the top of the arc, within a frame or two.
    int frame = 0, apexFrame = -1, fallFrame = -1;
    while (frame < 180 && (apexFrame < 0 || fallFrame < 0))
    {
        harness_->Step(1);
        ++frame;
        if (apexFrame < 0 && Body().velocity().y <= 0.0f)
            apexFrame = frame;
        if (fallFrame < 0 && StateName() == game::CatSkins::FallState)
            fallFrame = frame;
    }
    ASSERT_GE(apexFrame, 0);
    ASSERT_GE(fallFrame, 0);
    EXPECT_LE(std::abs(fallFrame - apexFrame), 2)
        << "apex at frame " << apexFrame << ", fall pose at " << fallFrame;
    const float tFall = game::Cat::DefaultAnimationSpeed / SkinAnimator().speed();
    EXPECT_GT(tFall, 0.0f);
    std::cout << "[ measured ] t_up " << tUp << " s, apex frame " << apexFrame
              << ", fall pose frame " << fallFrame << ", t_fall " << tFall << " s\n";
}

TEST_F(AimLaunch, ResetMidFlightStandsTheCatAtNormalSpeed)
{
    StartRun();
    Aim();
    harness_->Up();
    ASSERT_TRUE(
        harness_->RunUntil([this] { return StateName() == game::CatSkins::FallState; }, 1.5f));
    ASSERT_NE(SkinAnimator().speed(), 1.0f);
    // What a continue or a new run does to a cat that did not land.
    Cat().SetCat();
    harness_->Step(2);
    EXPECT_EQ(StateName(), game::CatAnimator::IdleState);
    EXPECT_EQ(SkinAnimator().speed(), 1.0f);
}

TEST_F(AimLaunch, ArcTakesTheColourOfItsAngle)
{
    StartRun();
    Aim();
    const auto& material = *Sling().lineRenderer->material();
    EXPECT_EQ(material.GetColor(game::Slingshot::ShaderEmissiveColorPropertyName),
              game::SceneTuning::CorrectAngleColor);
    // Far right and a little down: the launch points 7 degrees above the
    // horizontal, below the allowed 20.
    harness_->Move({560.0f, 620.0f});
    harness_->Step(kHoldFrames);
    ASSERT_FALSE(Sling().IsCorrectAngle());
    EXPECT_GT(Sling().lineRenderer->positionCount(), 1);
    EXPECT_EQ(material.GetColor(game::Slingshot::ShaderEmissiveColorPropertyName),
              game::SceneTuning::WrongAngleColor);
    EXPECT_TRUE(harness_->Screenshot(
        (testsupport::OutputDir("scene-shots") / "aim_wrong_angle.png").string()));
    harness_->Up();
    harness_->Step(10);
    EXPECT_TRUE(Sling().enabled());
    EXPECT_TRUE(Cat().CanJump());
}

TEST_F(AimLaunch, ShortPullDropsBackToIdleWithoutLaunching)
{
    StartRun();
    // Straight down-left onto the pivot: the pull shrinks below the least one.
    harness_->Down({420.0f, 700.0f});
    harness_->Step(1);
    harness_->Move({330.0f, 600.0f});
    harness_->Step(6);
    EXPECT_LT(Sling().distance, game::Slingshot::MinDistance);
    harness_->Up();
    harness_->Step(10);
    EXPECT_TRUE(Sling().enabled());
    EXPECT_TRUE(Cat().CanJump());
    EXPECT_EQ(StateName(), game::CatAnimator::IdleState);
    EXPECT_EQ(Sling().lineRenderer->positionCount(), 0);
}

TEST_F(AimLaunch, ScriptDragDumpsThePredictedLaunchVelocity)
{
    StartRun();
    const std::string dump = (dir_ / "flight.json").string();
    const std::string script =
        "# a drag held still, released, then the flight's dump\n"
        "down 420 700\nmove 445 725\nframes 8\nup\nwait 0.3\ndump " +
        dump + "\n";
    game::ScriptRunner runner(*harness_);
    ASSERT_EQ(runner.RunText(script), 0) << runner.error();
    std::ifstream in(dump);
    const nlohmann::json j = nlohmann::json::parse(in);
    const float fx = j["slingshot"]["firedWithForce"]["x"].get<float>();
    const float fy = j["slingshot"]["firedWithForce"]["y"].get<float>();
    EXPECT_GT(fx, 0.0f);
    EXPECT_GT(fy, 0.0f);
    EXPECT_FALSE(j["slingshot"]["enabled"].get<bool>());
    EXPECT_FALSE(j["cat"]["canJump"].get<bool>());
    // No drag: the horizontal speed stays what the fired force gave it.
    const float dt = engine::Time::fixedDeltaTime();
    EXPECT_EQ(j["cat"]["vx"].get<float>(), fx / game::SceneTuning::CatMass * dt);
    EXPECT_LT(j["cat"]["vy"].get<float>(), fy / game::SceneTuning::CatMass * dt);
}

}  // namespace
