#pragma once
// The pointer pressed on this object moved past the drag threshold.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
