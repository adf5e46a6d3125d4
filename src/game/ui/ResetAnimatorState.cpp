#include "game/ui/ResetAnimatorState.h"

#include "engine/anim/Animator.h"

namespace game
{

void ResetAnimatorState::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                     int)
{
    animator.SetInteger("Direction", 0);
}

}  // namespace game
