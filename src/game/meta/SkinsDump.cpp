/*
 * Collects the skins shop's live state into the "skins" entry of a JSON dump, reading the
 * controller in the scene, its tiles and the shared unlock count.
 */
#include "game/meta/SkinsDump.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/PriceTagController.h"
#include "game/meta/SkinsController.h"

namespace game
{

void DumpSkins(nlohmann::json& j)
{
    auto* shop = engine::FindObjectOfType<SkinsController>(true);
    // With no shop in the scene, j gets no "skins" entry at all.
    if (!shop)
        return;
    nlohmann::json unlocked = nlohmann::json::array();
    for (const engine::Handle<CharacterSelect>& tile : shop->characterSelects)
        if (tile->Unlocked)
            unlocked.push_back(tile->CharacterName());
    const CharacterSelect* active = shop->lastUnlockedSelected.Get();
    const CharacterSelect* selected = SkinsController::selectedCharacter.Get();
    int price = 0;
    // The price is read back from the label's text. A missing tag or label, or text with no
    // leading number, gives 0, the same as a shown price of 0.
    if (shop->PriceTag && shop->PriceTag->priceText)
        price = std::atoi(shop->PriceTag->priceText->text().c_str());
    j["skins"] = {{"active", active ? active->CharacterName() : ""},
                  {"selected", selected ? selected->CharacterName() : ""},
                  {"unlockedCount", SharedData::CharachtersUnlocked},
                  {"unlocked", unlocked},
                  {"currentGrid", shop->currentGrid},
                  {"grids", shop->GridCount()},
                  {"buyShown", shop->BuyShown()},
                  {"price", price}};
}

}  // namespace game
