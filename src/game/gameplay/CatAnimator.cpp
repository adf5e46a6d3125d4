/*
 * Passes the cat's animation requests on to the skin's animator through a handle, and does nothing
 * when that handle is empty, so callers need no check of their own.
 */
#include "game/gameplay/CatAnimator.h"

#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace game
{

CatAnimator::CatAnimator(engine::Animator* a) : animator(a)
{
    // Without an animator or controller the count of idle variations stays 0.
    if (!animator || !animator->runtimeAnimatorController())
        return;
    std::vector<const engine::AnimationClip*> clips;
    animator->runtimeAnimatorController()->AnimationClips(clips);
    for (const auto* clip : clips)
        if (clip && clip->name().find("random") != std::string::npos)
            ++RandomAnimCount;
}

void CatAnimator::SetPrepareToJump(float normalizedTime)
{
    if (!animator)
        return;
    // Play is called anew for each pull value: 0.5 shows the crouch halfway. From 1 on, the
    // trigger moves the state machine to its held full crouch.
    if (normalizedTime < 1.0f)
        animator->Play(JumpPreState, 0, normalizedTime);
    else
        animator->SetTrigger(MaxPrepareToJump);
}

void CatAnimator::Reset()
{
    if (!animator)
        return;
    animator->CrossFade(IdleState, 0.0f);
    // A flight that never landed leaves the fall's timing as the speed.
    animator->SetSpeed(1.0f);
}

void CatAnimator::SetTrigger(std::string_view name)
{
    if (animator)
        animator->SetTrigger(name);
}

void CatAnimator::SetInteger(std::string_view name, int value)
{
    if (animator)
        animator->SetInteger(name, value);
}

void CatAnimator::SetSpeed(float speed)
{
    if (animator)
        animator->SetSpeed(speed);
}

}  // namespace game
