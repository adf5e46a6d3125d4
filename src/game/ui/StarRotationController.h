#pragma once
// A decorative star that turns and breathes slowly: it alternates between
// growing and shrinking around 1 and swings between negative and positive
// angles, each segment of random length, in real time.
#include "engine/core/Component.h"

namespace game
{

class StarRotationController : public engine::Component
{
public:
    float ReachRotationTime = 0.0f;
    float ReachScaleTime = 0.0f;
    float StartRotation = 0.0f;
    float RotateTo = 0.0f;
    float StartScale = 1.0f;
    float ScaleTo = 1.0f;
    float CurrentRotationTime = 0.0f;
    float CurrentScalingTime = 0.0f;

    void OnEnable() override;
    void Update() override;
    // One frame of `dt` real seconds (Update's work).
    void Step(float dt);

private:
    void StepScale(float dt);
    void StepRotation(float dt);
};

}  // namespace game
