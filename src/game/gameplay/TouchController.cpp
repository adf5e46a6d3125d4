/*
 * Reads touch 0 alone and checks the touch count before each GetTouch, so a frame without fingers
 * gives "not touched" and a zero position.
 */
#include "game/gameplay/TouchController.h"

#include "engine/input/Input.h"

namespace game
{

bool TouchController::IsScreenTouched()
{
    if (engine::Input::touchCount() == 0)
        return false;
    const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

engine::Vector3 TouchController::GetTouchPosition()
{
    if (engine::Input::touchCount() == 0)
        return {};
    return engine::Vector3(engine::Input::GetTouch(0).position);
}

}  // namespace game
