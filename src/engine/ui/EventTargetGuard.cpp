/*
 * Passes its own object to EventSystem::ForgetEverywhere when it is destroyed.
 */
#include "engine/ui/EventTargetGuard.h"

#include "engine/ui/EventSystem.h"

namespace engine
{

void EventTargetGuard::OnDestroy()
{
    EventSystem::ForgetEverywhere(gameObject());
}

}  // namespace engine
