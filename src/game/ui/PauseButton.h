#pragma once
// The gameplay panel's pause button: pops the pause menu's buttons in and
// pauses the run (time stops once any camera move has finished).
#include "engine/core/Component.h"

namespace engine
{
class Animator;
class GameObject;
}  // namespace engine

namespace game
{

class PauseButton : public engine::Component
{
public:
    engine::GameObject* pauseMenuGroup = nullptr;
    engine::Animator* pauseMenuGroupAnimator = nullptr;

    void OnClick();
    void Start() override;
};

}  // namespace game
