#pragma once
// Pressed and released on this object, with the pointer still over it.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
