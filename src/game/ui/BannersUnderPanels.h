#pragma once
// The world's banners ("PERFECT!", "Close call") belong to live play: on the
// banners' canvas, this puts them away whenever another panel than the
// gameplay panel is on top (pause, its confirmation, the shop, the menu).
// Their clips run in game time, so a pause would otherwise hold a banner at
// full strength behind the dimmed card, its top showing above the card for
// as long as the pause lasts. It runs late in the frame (before the banners'
// own animators, which are made after it) so a panel that came up this frame,
// from a routine, already finds the banners away.
#include "engine/core/Component.h"

namespace game
{

class GUIController;

class BannersUnderPanels : public engine::Component
{
public:
    static constexpr const char* HiddenState = "Hidden";

    // The gameplay panel is the one on top.
    static bool LivePlayShown(const GUIController* gui);

    void LateUpdate() override;
};

}  // namespace game
