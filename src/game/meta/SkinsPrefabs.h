#pragma once
// The skins shop's part of the game scene: fills the panel "Skins_panel"
// (made by the screens with its slide animation) with the count of owned
// characters, the big preview "CharacterPreview", the buy button
// "BuyButton", and a card holding the pages of tiles in "Scroll View"
// (tiles "SkinTile_cat_01" ... "SkinTile_cat_42"), the page buttons
// "PreviousPageButton" and "NextPageButton", the page dots and the video
// offer "SkinsVideoButton". The SkinsController sits on the panel's last
// child, so the tiles and dots are awake before the shop reads them.
#include <vector>

#include "engine/core/Prefab.h"

namespace engine
{
class GameObject;
}

namespace game
{

class GUIController;

struct SkinsPanelParts
{
    engine::GameObject* videoButton = nullptr;  // for the ads controller
};

// `characters`: the skin templates in shop order, "cat_01" first.
SkinsPanelParts BuildSkinsPanel(engine::GameObject& panel, GUIController& gui,
                                const std::vector<engine::Prefab>& characters);

}  // namespace game
