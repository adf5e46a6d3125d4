#pragma once
// The UI layout of an object: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of its own
// rectangle), an anchored position (pivot offset from the anchor point) and a
// size delta (size beyond the anchors' span).
//
// The RectTransform writes the Transform's local x and y from these, so
// Transform scale and rotation apply to UI as to anything else. Under a
// screen-space Canvas, world units are screen pixels (origin bottom-left).
// Moving the Transform directly (an animation, SetParent) shifts the anchored
// position by the same amount, so both ways of moving stay in step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Vector4.h"

namespace engine
{

class Canvas;

class RectTransform : public Component
{
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Sets sizeDelta so that rect().size() becomes `size` under the current anchors.
    void SetSize(Vector2 size);
    // Anchors at the parent's corners with zero size delta and offset.
    void Stretch();
    // A backdrop (a dim, a cover) runs past its rect by what the screen has
    // beyond its safe area, under notches and rounded corners, while the UI
    // it sits in stays inside.
    bool bleeds() const { return bleed_; }
    void SetBleeds(bool on);

    // The rectangle in this object's local space, relative to the pivot.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned bounds of the world corners.
    Rect GetWorldRect() const;
    // Screen pixels, origin bottom-left (screen-space canvases draw 1 world
    // unit per pixel, so this is the world rect).
    Rect screenRect() const { return GetWorldRect(); }
    // Exact test (rotation included) of a point in screen pixels.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Brings the local positions of this object and its ancestors up to date
    // (the renderer also runs a layout pass over every canvas each frame).
    void ForceUpdateRectTransforms();
    // Layout pass over this subtree, parents before children.
    void UpdateSubtree();

    RectTransform* parentRect() const;

    RectTransform();
    ~RectTransform() override;
    // Sizes are kept between layout passes; anything a size depends on that
    // is not a RectTransform setter, the parent or the screen size calls this.
    static void InvalidateSizes();
    bool isLayoutRect() const override { return true; }

private:
    friend class Canvas;
    void ApplyLayout();
    void UpdateChain();
    Vector2 parentSize() const;
    Vector2 parentMin() const;
    Vector2 size() const;
    void SetRootCanvas(Canvas* canvas);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 written_{};  // the local x, y last written to the Transform
    bool hasWritten_ = false;
    Canvas* rootCanvas_ = nullptr;  // set when a root Canvas lives on this object
    bool bleed_ = false;
    // What the screen has beyond its safe area at the left, bottom, right and
    // top, in the parent's units (zero when this does not bleed).
    Vector4 Bleed() const;
    // size() as last computed, and what it was computed under.
    mutable Vector2 cachedSize_{};
    mutable Rect cachedScreen_{};
    mutable std::uint64_t cachedHierarchy_ = 0;
    mutable std::uint64_t cachedGeneration_ = 0;
    // What the last layout was computed under: when it still holds and the
    // Transform sits where it was put, laying out again writes the same values.
    std::uint64_t laidGeneration_ = 0;
    std::uint64_t laidHierarchy_ = 0;
    Rect laidScreen_{};
    bool LayoutHolds() const;
};

}  // namespace engine
