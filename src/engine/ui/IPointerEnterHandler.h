#pragma once
// A pointer came over this object or one of its children.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
