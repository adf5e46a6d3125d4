#pragma once
// The game's look for the local ad client's video panel: the cream card,
// the night sky as its screen, the game's ink, bar and close button, the
// texts from the game's tables, and the click and pressed look of every
// other button.
#include "platform/ads/AdVideoPanelStyle.h"

namespace game
{

platform::AdVideoPanelStyle AdVideoLook();

}  // namespace game
