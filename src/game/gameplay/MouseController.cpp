/*
 * Answers the aiming questions from mouse button 0 and the cursor, with z forced to 0.
 */
#include "game/gameplay/MouseController.h"

#include "engine/input/Input.h"

namespace game
{

bool MouseController::IsScreenTouched()
{
    return engine::Input::GetMouseButton(0);
}

engine::Vector3 MouseController::GetTouchPosition()
{
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace game
