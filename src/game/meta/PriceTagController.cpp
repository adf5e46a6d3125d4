/*
 * Shows a price as plain digits, either straight away or through an animation that calls
 * ChangeText later; NewPrice carries the number between the two.
 */
#include "game/meta/PriceTagController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{

void PriceTagController::Awake()
{
    if (!animator)
        animator = GetComponent<engine::Animator>();
    if (!priceText)
        priceText = GetComponent<engine::Text>();
}

void PriceTagController::SwitchPrice(int newPrice)
{
    // Stored before the trigger, as ChangeText reads it later: of two quick changes the last is
    // written.
    NewPrice = newPrice;
    if (animator && animator->isActiveAndEnabled())
        animator->SetTrigger(ChangePriceTrigger);
    else
        ChangeText();
}

void PriceTagController::ChangeText()
{
    if (priceText)
        priceText->SetText(std::to_string(NewPrice));
}

void PriceTagController::SetPriceAtOnce(int price)
{
    NewPrice = price;
    ChangeText();
}

}  // namespace game
