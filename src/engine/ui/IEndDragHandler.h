#pragma once
// The pointer dragging this object was lifted.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
