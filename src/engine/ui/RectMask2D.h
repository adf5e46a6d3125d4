#pragma once
// Clips the graphics of its object and of everything below it to its
// rectangle, both when drawing and for pointer hits: a scroll view's pages
// outside the view are neither seen nor tapped. Nested masks clip to the
// overlap of their rectangles. Axis-aligned screen rectangles only (a
// rotated mask clips to its bounding box).
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace engine
{

class Transform;

class RectMask2D : public Component
{
public:
    // The screen rectangle (pixels, origin bottom-left) that the enabled
    // masks at and above `t` leave visible; false when no mask is there.
    static bool ClipFor(const Transform& t, Rect& out);
    // Whether a point on screen passes every mask at and above `t`.
    static bool Passes(const Transform& t, Vector2 screenPoint);
};

}  // namespace engine
