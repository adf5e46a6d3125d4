/*
 * Clears the references that point at one given object and leaves the others.
 */
#include "engine/ui/PointerEventData.h"

namespace engine
{

void PointerEventData::Forget(const GameObject* o)
{
    for (GameObject** ref : {&raycast_, &enter_, &press_, &rawPress_, &lastPress_, &drag_})
        if (*ref == o)
            *ref = nullptr;
}

}  // namespace engine
