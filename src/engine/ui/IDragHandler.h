#pragma once
// The pointer dragging this object moved this frame.
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
