#pragma once
// One row of a difficulty table: the width and height-step ranges that apply
// while the run's jump number is at most lastAffectedJumpNumber.
namespace game
{

struct GroundGenerationParameter
{
    int lastAffectedJumpNumber = 0;
    int minWidthIndex = 0;
    int maxWidthIndex = 0;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    // 0 for a plain range; otherwise the step is drawn from one of two bands
    // at the ends of [minHeight, maxHeight] (see NewGroundParameter).
    float lowerLimitRange = 0.0f;
    float upperLimitRange = 0.0f;
};

}  // namespace game
