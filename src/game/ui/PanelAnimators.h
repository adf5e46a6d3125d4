#pragma once
// The animation state machines of the screens, built in code and shared by
// every object that runs them:
//  - panels: bool "Out", int "Direction" (1 up, 2 right, 3 down, 4 left: the
//    way the panel moves), bool "instant" (slid out at once); slide states
//    block taps while they run and reset "Direction"; slide-out states
//    switch the panel off and re-centre it; the main menu's also has bool
//    "WithCamera" (it comes in at the pace of the camera's pan from a run);
//  - the back button, the score group and the pause button: bool "Visible";
//  - the diamond counter: int "Visible" (full, shrunk, hidden), triggers
//    "AddGem" (a pop) and "InsufficientGems" (a shake);
//  - buttons: bool "PointerOnButton" (pressed look), int "MotionType"
//    (1 wiggle, 2 shine);
//  - the continue offer's countdown, and the pause menu's "Appear".
#include <memory>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine
{
class AnimatorController;
}

namespace game
{

class PanelAnimators
{
public:
    static constexpr float SlideSeconds = 0.35f;
    static constexpr float ContinueSeconds = 5.0f;

    // `travel`: how far a slide moves, in canvas units (x for left and
    // right, y for up and down); more than the canvas so nothing stays seen.
    static std::shared_ptr<engine::AnimatorController> Panel(engine::Vector2 travel);
    // The main menu's: with the bool "WithCamera" set, it comes in sideways
    // exactly one view width (`travel.x`) at an even speed over about
    // `panSeconds`, like the camera's pan back from a run, so it moves with
    // the world it comes back to and the course stays one view to its right.
    // Every other slide is every panel's.
    static constexpr const char* WithCamera = "WithCamera";
    static std::shared_ptr<engine::AnimatorController> MenuPanel(engine::Vector2 travel,
                                                                 float panSeconds);
    static std::shared_ptr<engine::AnimatorController> Visibility(
        bool visibleAtStart, const char* child = "back_button");
    static std::shared_ptr<engine::AnimatorController> GemCounter();
    static std::shared_ptr<engine::AnimatorController> ButtonFeel();
    static std::shared_ptr<engine::AnimatorController> ContinueCountdown();
    static std::shared_ptr<engine::AnimatorController> PauseMenuGroup();

private:
    // The main menu's way in beside the camera: how far, how long, how eased.
    struct SideSlide
    {
        float travel;
        float seconds;
        engine::Ease ease;
    };
    static std::shared_ptr<engine::AnimatorController> BuildPanel(engine::Vector2 travel,
                                                                  const SideSlide* withCamera);
};

}  // namespace game
