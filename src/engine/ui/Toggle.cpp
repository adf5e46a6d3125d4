/*
 * Keeps a toggle's on state, its graphic and its group in step. Clicks and the public setters go
 * through Set, which changes isOn_, lets an active group correct it, and then updates the graphic
 * and raises the event. A toggle is registered with its group only while enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine
{

void Toggle::SetGroup(ToggleGroup* group)
{
    if (group_ == group)
        return;
    if (group_)
        group_->UnregisterToggle(*this);
    group_ = group;
    if (group_ && isActiveAndEnabled())
    {
        group_->RegisterToggle(*this);
        // A toggle that joins while on wins: the members already on go off.
        if (isOn_)
            group_->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* g)
{
    graphic_ = g;
    ShowGraphic();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (group_)
    {
        group_->RegisterToggle(*this);
        if (isOn_)
            group_->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    Selectable::OnDisable();
    // group_ is kept, so OnEnable can register again.
    if (group_)
        group_->UnregisterToggle(*this);
}

void Toggle::OnDestroy()
{
    if (group_)
        group_->UnregisterToggle(*this);
    group_ = nullptr;
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::Set(bool value, bool notify)
{
    if (value == isOn_)
        return;
    // Must come before the group check, since AnyTogglesOn also reads this toggle.
    isOn_ = value;
    if (group_ && group_->isActiveAndEnabled() && isActiveAndEnabled())
    {
        // The group decides whether the last one on may go off.
        if (isOn_ || (!group_->AnyTogglesOn() && !group_->allowSwitchOff()))
        {
            isOn_ = true;
            // The others go off, with their events, before this toggle raises its own.
            group_->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic()
{
    if (graphic_)
        graphic_->SetEnabled(isOn_);
}

}  // namespace engine
