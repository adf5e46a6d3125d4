/*
 * Zeroes "Direction" when a state is left, unless the animator's parameters already ask for a
 * different slide than the one in the state's name.
 */
#include "game/ui/ResetAnimatorState.h"

#include "engine/anim/Animator.h"

namespace game
{

void ResetAnimatorState::OnStateExit(engine::Animator& animator,
                                     const engine::AnimatorStateInfo& info, int)
{
    bool out = false;
    int direction = 0;
    if (info.name && SlideOfState(*info.name, out, direction) &&
        (animator.GetBool("Out") != out || animator.GetInteger("Direction") != direction))
        return;
    animator.SetInteger("Direction", 0);
}

bool ResetAnimatorState::SlideOfState(const std::string& name, bool& out, int& direction)
{
    const bool in = name.size() == 4 && name.compare(0, 3, "In_") == 0;
    out = name.size() == 5 && name.compare(0, 4, "Out_") == 0;
    if (!in && !out)
        return false;
    const char digit = name.back();
    // The digit is stored before its range is checked: "In_7" sets direction to 7 yet returns
    // false.
    direction = digit - '0';
    return digit >= '1' && digit <= '4';
}

}  // namespace game
