/*
 * Puts the buy button's price on screen, either through an animation that calls ChangeText or
 * directly; NewPrice carries the number between the two.
 */
#include "game/meta/PriceTagController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{

void PriceTagController::Awake()
{
    ENGINE_CHECK(animator);
    ENGINE_CHECK(priceText);
}

void PriceTagController::SwitchPrice(int newPrice)
{
    NewPrice = newPrice;
    // A disabled animator would never call ChangeText, so the number is then written at once.
    if (ENGINE_CHECK(animator) && animator->isActiveAndEnabled())
        animator->SetTrigger(ChangePriceTrigger);
    else
        ChangeText();
}

void PriceTagController::ChangeText()
{
    if (ENGINE_CHECK(priceText))
        priceText->SetText(std::to_string(NewPrice));
}

void PriceTagController::SetPriceAtOnce(int price)
{
    NewPrice = price;
    ChangeText();
}

}  // namespace game
