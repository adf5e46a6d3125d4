#pragma once
// Sits on the shop's scroll view: where and when a drag began and ended (real
// time, so it works while the game is stopped), raised with OnDragEnd.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace game
{

class DragHandler : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IEndDragHandler
{
public:
    engine::Event<DragHandler&> OnDragEnd;
    // Pointer positions in screen pixels.
    engine::Vector2 BeginDrag{};
    engine::Vector2 EndDrag{};
    // Seconds from the drag's start to its end.
    float DeltaTime = 0.0f;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    double startTime_ = 0.0;
};

}  // namespace game
