#pragma once
// An on/off control: a click flips isOn and raises onValueChanged with the
// new value. In a ToggleGroup, switching one on switches the others off, and
// unless the group allows it, the last one on cannot be switched off: the
// click leaves it on and still raises onValueChanged(true), so every tap is
// heard (the click sound, a tile re-selected).
//
// `graphic` (the check mark) is shown while on.
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_; }
    void SetGraphic(Graphic* g);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Graphic* graphic_ = nullptr;
    Event<bool> onValueChanged_;
};

}  // namespace engine
