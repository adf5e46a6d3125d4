#pragma once
// On the main menu panel: tells its animator ("WithCamera") whether the
// menu comes back with the camera's pan from a run. A run's end pans the
// view one width to the left; the menu then slides in at the pan's pace, so
// the course, one view to its right, never shows through its buttons. Any
// other way into the menu (the consent answer, a back move) keeps the quick
// slide.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
}

namespace game
{

class MenuSlideWithCamera : public engine::Component
{
public:
    engine::Handle<engine::Animator> animator;

    // The camera pans the view back to the menu now.
    static bool PanningBack();

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace game
