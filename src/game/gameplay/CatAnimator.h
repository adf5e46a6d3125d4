#pragma once
// The cat's view of its skin's animation state machine. Skins provide the
// triggers "Jump", "Land", "PlayIdle", "MaxPrepareToJump", the integer
// "IdleRandomNumber" and the states "jump_pre" and "cat_idle".
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine
{
class Animator;
}

namespace game
{

class CatAnimator
{
public:
    static constexpr const char* Jump = "Jump";
    static constexpr const char* Land = "Land";
    static constexpr const char* PlayIdle = "PlayIdle";
    static constexpr const char* MaxPrepareToJump = "MaxPrepareToJump";
    static constexpr const char* IdleRandomNumber = "IdleRandomNumber";
    static constexpr const char* JumpPreState = "jump_pre";
    static constexpr const char* IdleState = "cat_idle";

    explicit CatAnimator(engine::Animator* animator);

    // The skin's: a change of skin destroys it.
    engine::Handle<engine::Animator> animator;
    // The skin's clips whose name contains "random": its idle variations.
    int RandomAnimCount = 0;

    // Below 1 the crouch follows the pull; at 1 the full crouch plays.
    void SetPrepareToJump(float normalizedTime);
    void Reset();
    void SetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetSpeed(float speed);
};

}  // namespace game
