#pragma once
// The gameplay panel's pause button: pops the pause menu's buttons in and
// pauses the run (time stops once any camera move has finished).
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"

namespace game
{

class PauseButton : public engine::Component
{
public:
    engine::Handle<engine::GameObject> pauseMenuGroup;
    engine::Handle<engine::Animator> pauseMenuGroupAnimator;

    void OnClick();
    void Start() override;
};

}  // namespace game
