#pragma once
// Put by the EventSystem on each object it remembers from one frame to the
// next (under a pointer, pressed, dragged, selected): when the object is
// destroyed, every EventSystem drops its references to it.
#include "engine/core/Component.h"

namespace engine
{

class EventTargetGuard : public Component
{
public:
    void OnDestroy() override;
};

}  // namespace engine
