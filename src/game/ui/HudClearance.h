#pragma once
// Where the top HUD (the score box and the diamond counter) ends, in world units through the main
// camera, so that something the world drops in from above (the cat after a continue) can start
// below it instead of falling behind the translucent score box.
#include "engine/core/Math.h"

namespace engine
{
class GameObject;
}

namespace game
{

class HudClearance
{
public:
    // Room kept between the HUD's lower edge and what starts under it.
    static constexpr float MarginPixels = 24.0f;

    // The world height of the HUD's lowest edge, or `fallback` without a
    // camera or a HUD.
    static float BottomWorldY(float fallback);
    // Where an object `height` tall, standing on its origin, starts so that
    // its top is under the HUD: at most `highest`.
    static float StartBelow(float highest, float height);

private:
    static bool LowestScreenY(float& out);
};

}  // namespace game
