#pragma once
// A pointer left this object and its children.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
