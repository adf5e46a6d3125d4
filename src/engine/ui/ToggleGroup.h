#pragma once
// Keeps at most one of its toggles on. With allowSwitchOff false (the
// default) exactly one stays on once any has been: the first toggle is
// switched on at Start if none is.
#include <vector>

#include "engine/core/Component.h"

namespace engine
{

class Toggle;

class ToggleGroup : public Component
{
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    // The toggles that are on (at most one).
    void ActiveToggles(std::vector<Toggle*>& out) const;
    void SetAllTogglesOff(bool sendCallback = true);
    // `toggle` went on: every other member goes off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void Start() override;
    void OnDestroy() override;

private:
    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
