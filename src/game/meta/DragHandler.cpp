/*
 * Times a drag and notes its two ends, setting every field before OnDragEnd is raised so that
 * listeners read the finished drag from the handler they are passed.
 */
#include "game/meta/DragHandler.h"

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

namespace game
{

void DragHandler::OnBeginDrag(engine::PointerEventData& eventData)
{
    startTime_ = engine::Time::unscaledTimeAsDouble();
    BeginDrag = eventData.position();
}

void DragHandler::OnEndDrag(engine::PointerEventData& eventData)
{
    DeltaTime = static_cast<float>(engine::Time::unscaledTimeAsDouble() - startTime_);
    EndDrag = eventData.position();
    OnDragEnd.Invoke(*this);
}

}  // namespace game
