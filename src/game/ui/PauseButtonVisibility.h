#pragma once
// Shows the pause button only while a run can be paused. Once the cat has
// fallen (the continue offer, the run's end) the button shrinks away, so it
// never rides the gameplay panel's slide to the menu across the score and
// the diamond counter; it pops back when the next run (or a continue) goes.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine
{
class Animator;
}

namespace game
{

enum class GameState : std::int32_t;

class PauseButtonVisibility : public engine::Component
{
public:
    // The holder's animator: bool "Visible".
    engine::Animator* animator = nullptr;

    static bool ShownIn(GameState state);

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
