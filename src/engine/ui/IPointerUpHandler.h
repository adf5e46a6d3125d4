#pragma once
// The pointer that went down on this object was lifted (wherever it is now).
// A Component derives from this too; the EventSystem finds it by type.
#include "engine/ui/PointerEventData.h"

namespace engine
{

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
