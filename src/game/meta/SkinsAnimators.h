#pragma once
// The animation state machines of the skins shop, built in code:
//  - the preview: trigger "SwitchSprite" (a short pop that swaps the picture
//    at its smallest, calling CharacterPreview::SwitchSprite) and bool
//    "Unlocked" (full colour, or dimmed with its padlock "Lock" shown);
//  - the price tag: trigger "ChangePrice" (the number flips, and
//    PriceTagController::ChangeText writes the new one halfway);
//  - the buy button's holder: bool "Show" (pops in, or shrinks away with
//    its child "BuyButton" switched off so a hidden button takes no taps)
//    and trigger "Shake" (the button shakes sideways).
#include <memory>

namespace engine
{
class AnimatorController;
}

namespace game
{

class SkinsAnimators
{
public:
    static constexpr const char* ShakeTrigger = "Shake";

    static std::shared_ptr<engine::AnimatorController> Preview();
    static std::shared_ptr<engine::AnimatorController> PriceTag();
    static std::shared_ptr<engine::AnimatorController> BuyButton();
};

}  // namespace game
