/*
 * Moves a content rectangle behind a viewport by dragging, by inertia and by normalized position.
 * UpdateBounds measures both rectangles in the viewport's local space, and CalculateOffset works
 * from those stored bounds, so they must be fresh before it is called. Drag events place the
 * content directly; LateUpdate tracks its velocity meanwhile and, once the drag ends, lets
 * MoveFreely spring or glide it. The frame ends by comparing positions and telling listeners about
 * a change.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{
float& Axis(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Critically damped spring towards `target` (velocity carried between frames).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        velocity = 0.0f;
    }
    return result;
}
}  // namespace

void ScrollRect::SetContent(RectTransform* c)
{
    content_ = c;
    // The new content's position must not be compared with the old one's, which would look like a
    // move and a burst of speed.
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const
{
    return viewport_ ? viewport_ : GetComponent<RectTransform>();
}

void ScrollRect::OnEnable()
{
    hasPrev_ = false;
}

void ScrollRect::OnDisable()
{
    // A drag or glide cut off by disabling does not resume when the object is enabled again.
    dragging_ = false;
    velocity_ = {};
}

// ---- bounds, in the viewport's local space ------------------------------------

void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewport();
    if (!view || !content_)
        return;
    viewBounds_ = view->rect();
    Vector3 corners[4];
    // Going through world corners takes the content's own scale and rotation into account, and
    // also brings its layout up to date.
    content_->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& w : corners)
    {
        const Vector3 l = view->transform().InverseTransformPoint(w);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    // Content smaller than the view counts as view-sized, about its pivot.
    const Vector2 pivot = content_->pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        // A view 300 high over content 200 high leaves an excess of 100. With pivot y at 1 all of
        // it goes below, so short content stays at the top.
        const float excess = Axis(viewBounds_.size(), axis) - (Axis(hi, axis) - Axis(lo, axis));
        if (excess <= 0.0f)
            continue;
        Axis(lo, axis) -= excess * Axis(pivot, axis);
        Axis(hi, axis) += excess * (1.0f - Axis(pivot, axis));
    }
    contentBounds_ = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// How far the content, moved by `delta`, must shift back to fill the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted)
        return offset;
    for (int axis = 0; axis < 2; ++axis)
    {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_))
            continue;
        // With a view of 0..300, content at 20..420 yields -20 and content at -150..250 yields 50.
        // UpdateBounds makes the content at least view-sized, so gaps at both ends do not occur
        // together.
        const float lo = Axis(contentBounds_.min(), axis) + Axis(delta, axis);
        const float hi = Axis(contentBounds_.max(), axis) + Axis(delta, axis);
        const float viewLo = Axis(viewBounds_.min(), axis);
        const float viewHi = Axis(viewBounds_.max(), axis);
        if (lo > viewLo)
            Axis(offset, axis) = viewLo - lo;
        else if (hi < viewHi)
            Axis(offset, axis) = viewHi - hi;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    // The result grows more slowly than the pull and stays below viewSize, which must be above
    // zero. A pull of 100 in a view of 500 gives about 49.5.
    const float pull = std::fabs(overStretching) * 0.55f / viewSize + 1.0f;
    return (1.0f - 1.0f / pull) * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

Vector2 ScrollRect::LocalCursor(Vector2 screen) const
{
    return viewport()->transform().InverseTransformPoint(screen);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    // A locked axis keeps its current value, whatever the caller computed.
    const Vector2 now = content_->anchoredPosition();
    if (!horizontal_)
        position.x = now.x;
    if (!vertical_)
        position.y = now.y;
    if (position == now)
        return;
    content_->SetAnchoredPosition(position);
    // Later offset calculations in the same frame need the bounds of the moved content.
    UpdateBounds();
}

// ---- normalized position -------------------------------------------------------

Vector2 ScrollRect::normalizedPosition()
{
    UpdateBounds();
    Vector2 result{};
    for (int axis = 0; axis < 2; ++axis)
    {
        // Content at -150..450 in a view of 0..300 hides 300 and has 150 past the lower edge,
        // giving 0.5. The value is not clamped, so content pulled past an end reports below 0 or
        // above 1.
        const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
        const float past = Axis(viewBounds_.min(), axis) - Axis(contentBounds_.min(), axis);
        if (hidden <= 0.001f)
            Axis(result, axis) = past > 0.001f ? 1.0f : 0.0f;
        else
            Axis(result, axis) = past / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 v)
{
    SetNormalizedPositionAxis(v.x, 0);
    SetNormalizedPositionAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis)
{
    if (!content_)
        return;
    UpdateBounds();
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Where the content's lower edge should lie; the anchored position then moves by the
    // difference from where it lies now. Locked axes are not checked, so code can set them too.
    const float contentMin = Axis(viewBounds_.min(), axis) - value * hidden;
    Vector2 position = content_->anchoredPosition();
    const float target = Axis(position, axis) + contentMin - Axis(contentBounds_.min(), axis);
    if (std::fabs(Axis(position, axis) - target) <= 0.01f)
        return;
    Axis(position, axis) = target;
    content_->SetAnchoredPosition(position);
    // Otherwise a running glide would carry the content away from the requested place.
    Axis(velocity_, axis) = 0.0f;
    UpdateBounds();
}

// ---- dragging --------------------------------------------------------------------

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (!content_)
        return;
    UpdateBounds();
    // Drags are measured from this starting pair, not summed per event, so errors do not build up
    // and the content returns when the pointer does.
    pointerStartLocalCursor_ = LocalCursor(eventData.position());
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!dragging_ || !content_)
        return;
    UpdateBounds();
    const Vector2 pointerDelta = LocalCursor(eventData.position()) - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // The offset expects a move relative to the current position, because the stored bounds
    // describe the content where it is now.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // The position now sits at the edge, and part of the pull is given back: 100 too far in a view
    // of 500 ends about 49.5 past it.
    if (movementType_ == MovementType::Elastic)
    {
        // Pulled past an end: give way less and less.
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/)
{
    // The velocity is kept, since MoveFreely starts its glide from it.
    dragging_ = false;
}

// ---- per frame -------------------------------------------------------------------

void ScrollRect::LateUpdate()
{
    if (!content_)
        return;
    const float dt = Time::unscaledDeltaTime();
    UpdateBounds();
    if (dt > 0.0f)
    {
        if (!dragging_)
            MoveFreely(dt);
        else if (inertia_ && hasPrev_)
        {
            // Uses the position stored by the previous frame's InvokeIfMoved, so it must run
            // before this frame's call. The blend smooths jitter: a frame of 0.02 s moves the
            // velocity a fifth of the way to the fresh value.
            const Vector2 fresh = (content_->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10.0f);
        }
    }
    InvokeIfMoved();
}

// After a release: spring back inside the bounds, or glide and slow down.
void ScrollRect::MoveFreely(float dt)
{
    const Vector2 offset = CalculateOffset({});
    if (offset == Vector2{} && velocity_ == Vector2{})
        return;
    Vector2 position = content_->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        float& v = Axis(velocity_, axis);
        if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0.0f)
        {
            float& p = Axis(position, axis);
            p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity_, dt);
            if (std::fabs(v) < 1.0f)
                v = 0.0f;
        }
        else if (inertia_)
        {
            // Raising the rate to dt makes the slowdown independent of frame rate: at a rate of
            // 0.1, a speed of 1000 drops to 100 after one second, however many frames that took.
            v *= std::pow(decelerationRate_, dt);
            if (std::fabs(v) < 1.0f)
                v = 0.0f;
            Axis(position, axis) += v * dt;
        }
        else
            v = 0.0f;
    }
    // The content has not moved yet, so the planned move is passed in and corrected before it is
    // applied.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::InvokeIfMoved()
{
    const Vector2 now = content_->anchoredPosition();
    if (hasPrev_ && now == prevPosition_)
        return;
    const bool first = !hasPrev_;
    // Stored before listeners run, so if one of them moves the content, the next frame reports
    // that as a new move. The first pass merely records a baseline.
    prevPosition_ = now;
    hasPrev_ = true;
    if (!first)
        onValueChanged_.Invoke(normalizedPosition());
}

}  // namespace engine
