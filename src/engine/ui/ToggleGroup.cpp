/*
 * Holds the registered toggles and switches the rest off when one goes on. Toggles register
 * themselves and call NotifyToggleOn from Set, SetGroup and OnEnable, while Set asks AnyTogglesOn
 * whether going off would leave none on. Pointers are not owned, so toggles must unregister before
 * they go away.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine
{

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const
{
    out.clear();
    for (Toggle* t : toggles_)
        if (t->isOn())
            out.push_back(t);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool allow = allowSwitchOff_;
    // Without this, Toggle::Set would turn the last toggle straight back on. The group's own
    // setting is restored after the loop.
    allowSwitchOff_ = true;
    for (std::size_t i = 0; i < toggles_.size(); ++i)
    {
        if (sendCallback)
            toggles_[i]->SetIsOn(false);
        else
            toggles_[i]->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    // By index: a listener may change the membership.
    for (std::size_t i = 0; i < toggles_.size(); ++i)
    {
        Toggle* other = toggles_[i];
        if (other == &toggle || !other->isOn())
            continue;
        // Written directly, because going through Set would consult the group again.
        other->isOn_ = false;
        other->ShowGraphic();
        if (sendCallback)
            other->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    // Registering twice has no effect, so SetGroup and OnEnable may both call this.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase(toggles_, &toggle);
}

void ToggleGroup::Start()
{
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty())
        toggles_.front()->SetIsOn(true);
}

void ToggleGroup::OnDestroy()
{
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
