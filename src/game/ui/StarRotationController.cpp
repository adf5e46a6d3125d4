/*
 * Runs an endless idle motion of scale and rotation by linear blending from a start value to a
 * target. Scale and rotation have independent timers; when one passes its length, the reached
 * target becomes the next start and a new target is drawn on the other side. OnEnable must run
 * before the first step, since it gives the reach times, which divide the timers, a value above
 * zero.
 */
#include "game/ui/StarRotationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game
{
namespace
{
// The cap at 1 makes a frame that overshoots its segment end on the target: 0.9 to 1.1 at ratio
// 1.3 gives 1.1, not 1.16.
float Blend(float from, float to, float ratio)
{
    return from + (to - from) * (ratio > 1.0f ? 1.0f : ratio);
}
}  // namespace

void StarRotationController::OnEnable()
{
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    transform().SetLocalRotation(0.0f);
    ReachRotationTime = engine::Random::Range(2.0f, 5.0f);
    ReachScaleTime = engine::Random::Range(2.0f, 5.0f);
    ScaleTo = engine::Random::Range(0.9f, 1.1f);
    RotateTo = engine::Random::Range(-360.0f, 360.0f);
    CurrentRotationTime = 0.0f;
    CurrentScalingTime = 0.0f;
    StartScale = 1.0f;
    StartRotation = 0.0f;
}

void StarRotationController::Update()
{
    Step(engine::Time::unscaledDeltaTime());
}

void StarRotationController::Step(float dt)
{
    StepScale(dt);
    StepRotation(dt);
}

void StarRotationController::StepScale(float dt)
{
    CurrentScalingTime += dt;
    const float ratio = CurrentScalingTime / ReachScaleTime;
    const float s = Blend(StartScale, ScaleTo, ratio);
    transform().SetLocalScale({s, s, 1.0f});
    if (ratio <= 1.0f)
        return;
    CurrentScalingTime = 0.0f;
    const bool wasGrowing = ScaleTo > 1.0f;
    // The next segment starts where this one ended, so the size does not jump.
    StartScale = ScaleTo;
    ScaleTo = wasGrowing ? engine::Random::Range(0.75f, 1.0f) : engine::Random::Range(1.0f, 1.25f);
}

void StarRotationController::StepRotation(float dt)
{
    CurrentRotationTime += dt;
    const float ratio = CurrentRotationTime / ReachRotationTime;
    transform().SetLocalRotation(Blend(StartRotation, RotateTo, ratio));
    if (ratio <= 1.0f)
        return;
    CurrentRotationTime = 0.0f;
    ReachRotationTime = engine::Random::Range(10.0f, 25.0f);
    const bool wasPositive = RotateTo > 0.0f;
    StartRotation = RotateTo;
    // The integer range with the bounds 0 and -360: -359 .. 0.
    RotateTo = wasPositive ? -static_cast<float>(engine::Random::Range(0, 360))
                           : engine::Random::Range(0.0f, 360.0f);
}

}  // namespace game
