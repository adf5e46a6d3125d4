#pragma once
// A control that raises onClick when pressed and released on it (with the
// finger still over it) while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> onClick_;
};

}  // namespace engine
