#pragma once
// The price on the buy button. A new price while the button is up flips the
// number ("ChangePrice"), and the animation writes it halfway (ChangeText).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Animator;
class Text;
}  // namespace engine

namespace game
{

class PriceTagController : public engine::Component
{
public:
    static constexpr const char* ChangePriceTrigger = "ChangePrice";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Text> priceText;
    int NewPrice = 0;

    void Awake() override;

    void SwitchPrice(int newPrice);
    // Called by the "ChangePrice" animation.
    void ChangeText();
    // Without the flip: while the button is hidden.
    void SetPriceAtOnce(int price);
};

}  // namespace game
