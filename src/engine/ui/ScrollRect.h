#pragma once
// A scroll view: dragging moves its content RectTransform inside the
// viewport (by default the scroll view's own rectangle), along the enabled
// axes. Elastic movement lets the content be pulled past its ends with
// growing resistance and springs it back on release; inertia keeps a flick
// gliding. Both run on real time, so they work while the game is paused.
//
// onValueChanged(normalizedPosition) fires in LateUpdate of every frame in
// which the content moved, by a drag or by code setting its position, so
// page dots can follow a scripted page turn too.
//
// Drag begin and end reach every component on the scroll view's object
// that implements IBeginDragHandler / IEndDragHandler (a pager reads the
// pointer positions there).
//
// The content is expected to be a direct child of the viewport, unscaled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Rect.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine
{

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    RectTransform* content() const { return content_; }
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    // Seconds-ish of the spring back (smaller is stiffer).
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    // Fraction of the velocity left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    // Content units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }

    // 0 at the content's left (bottom) end, 1 at its right (top) end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    Event<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 LocalCursor(Vector2 screen) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionAxis(float value, int axis);
    void MoveFreely(float dt);
    void InvokeIfMoved();
    static float RubberDelta(float overStretching, float viewSize);

    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    bool horizontal_ = true;
    bool vertical_ = false;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Rect viewBounds_{};
    Rect contentBounds_{};
    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    Event<Vector2> onValueChanged_;
};

}  // namespace engine
