/*
 * Finds the lowest screen edge among the active HUD elements, moves it down by a margin and turns
 * it into a world height, from which a start height for a dropped object follows. Nothing is kept
 * between calls, so each answer reflects the HUD and camera of that moment.
 */
#include "game/ui/HudClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIController.h"
#include "game/ui/PointsController.h"

namespace game
{

bool HudClearance::LowestScreenY(float& out)
{
    // The first element that counts overwrites whatever the caller passed in; later ones can only
    // lower it.
    bool found = false;
    const auto consider = [&](const engine::GameObject* o)
    {
        if (!o || !o->activeInHierarchy())
            return;
        if (const auto* rect = o->GetComponent<engine::RectTransform>())
        {
            const float y = rect->screenRect().yMin();
            out = found ? std::min(out, y) : y;
            found = true;
        }
    };
    // Layouts are brought up to date first, because the rectangles are read right after.
    engine::Canvas::UpdateAllLayouts();
    if (PointsController* points = GameManager::PointsController())
        consider(&points->gameObject());
    if (GUIController* gui = GameManager::GUIController())
        consider(gui->gemButton.Get());
    return found;
}

float HudClearance::BottomWorldY(float fallback)
{
    engine::Camera* camera = engine::Camera::main();
    float screenY = 0.0f;
    if (!camera || !LowestScreenY(screenY))
        return fallback;
    return camera->ScreenToWorldPoint({0.0f, screenY - MarginPixels, 0.0f}).y;
}

float HudClearance::StartBelow(float highest, float height)
{
    // With highest 5 and height 2 the fallback is 7, and 7 - 2 gives 5 again, so no camera or HUD
    // means highest. A HUD bottom at 4 gives min(5, 2) = 2.
    return std::min(highest, BottomWorldY(highest + height) - height);
}

}  // namespace game
