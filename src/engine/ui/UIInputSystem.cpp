/*
 * Connects UI event handling to the engine's frame loop; a frame with no current EventSystem does
 * nothing.
 */
#include "engine/ui/UIInputSystem.h"

#include "engine/ui/EventSystem.h"

namespace engine
{

void UIInputSystem::Install()
{
    static UIInputSystem system;
    Engine::Instance().AddSystem(&system);
}

void UIInputSystem::PreFrame()
{
    if (EventSystem* es = EventSystem::current())
        es->Process();
}

}  // namespace engine
