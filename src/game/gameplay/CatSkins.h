#pragma once
// The 42 skin templates, "cat_01" .. "cat_42": each one a sprite from the
// skin's pose art, the cat's box collider tagged "Player", the animator with
// every parameter and state the cat drives, and a CatBody with the skin's
// special sign.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine
{
class AnimatorController;
}

namespace game
{

class CatSkins
{
public:
    static constexpr int Count = 42;
    // The collider of the standing cat: feet at the cat's origin (the poles'
    // landing sensor reaches into it from the cap top), 0.7 tall so a cat
    // dropping through collapsed poles is clear of a sensor when its collider
    // returns below y -1; 0.5 wide, the body without the tail and whiskers.
    static constexpr engine::Vector2 ColliderSize{0.5f, 0.7f};
    // Above poles, signs and items in the "Default" sorting layer.
    static constexpr int SortingOrder = 20;
    // The crouch's full depth: the pose sprite squashed a little more as the
    // pull grows, so the crouch reads as following the finger.
    static constexpr float CrouchScaleY = 0.82f;
    static constexpr float CrouchScaleX = 1.1f;
    // The idle variations; their clips' names contain "random".
    static constexpr const char* BlinkClip = "cat_idle_random_blink";
    static constexpr const char* LookClip = "cat_idle_random_look";
    // States besides the two the cat names (CatAnimator::JumpPreState, IdleState).
    static constexpr const char* JumpPreMaxState = "jump_pre_max";
    static constexpr const char* JumpState = "jump";
    static constexpr const char* FallState = "fall";
    static constexpr const char* LandState = "land";

    // "cat_07" for 7.
    static std::string TemplateName(int skinNumber);
    // 7 for "cat_07"; 0 for a name that is no skin's.
    static int SkinNumber(const std::string& templateName);
    // The skin templates in order, "cat_01" first.
    static std::vector<engine::Prefab> Templates();
    // The animation state machine of one skin, built from its pose sprites.
    static std::shared_ptr<engine::AnimatorController> MakeController(int skinNumber);
    // The special sign of one skin, placed by the spawner beside poles.
    static engine::Prefab SpecialSign(int skinNumber);
};

}  // namespace game
