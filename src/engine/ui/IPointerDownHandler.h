#pragma once
// A pointer went down on this object (or on a child with no handler of its own).
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
