/*
 * Answers questions about place, name and tag from the owning GameObject, and passes enabling and
 * routines on to the Engine singleton, which keeps the lifecycle lists. The forwarding accessors
 * read through gameObject_, so it must be set before they are used.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine
{

Component::~Component()
{
    HandleTable::Release(handleId_);
}

Transform& Component::transform() const
{
    return gameObject_->transform();
}
const std::string& Component::name() const
{
    return gameObject_->name();
}
const std::string& Component::tag() const
{
    return gameObject_->tag();
}

bool Component::isActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    // Stored even while the object is inactive: ActivateComponent reads it later to decide whether
    // OnEnable is due.
    enabled_ = value;
    if (!gameObject_->activeInHierarchy() || destroyed_)
        return;
    if (value)
        Engine::Instance().ActivateComponent(*this);
    else
        Engine::Instance().DeactivateComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    return Engine::Instance().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle)
{
    Engine::Instance().StopRoutine(handle);
}
void Component::StopAllCoroutines()
{
    Engine::Instance().StopRoutinesOf(this);
}

}  // namespace engine
