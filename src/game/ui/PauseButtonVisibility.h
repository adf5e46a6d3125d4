#pragma once
// Shows the pause button only while a run can be paused. The gameplay panel
// slides in and out sideways under the score and the diamond counter; the
// button would ride along across them. So it pops up once the run is live
// (the panel is in place by then) and shrinks away once the cat has fallen
// (the continue offer, the run's end), before the panel leaves. It reads the
// state late in the frame, before the button's own animator, so the button
// is there in the very frame the run goes live.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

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
    engine::Handle<engine::Animator> animator;

    static bool ShownIn(GameState state);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace game
