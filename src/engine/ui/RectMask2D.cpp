/*
 * Finds the visible screen area by walking from a transform up through its parents and
 * intersecting the rectangles of enabled masks. Passes builds on ClipFor, so hit tests follow the
 * same area.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

bool RectMask2D::ClipFor(const Transform& t, Rect& out)
{
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Transform* p = &t; p; p = p->parent())
    {
        const auto* mask = p->gameObject().GetComponent<RectMask2D>();
        if (!mask || !mask->enabled())
            continue;
        const auto* rect = p->gameObject().GetComponent<RectTransform>();
        if (!rect)
            continue;
        const Rect r = rect->screenRect();
        // The first mask sets the bounds; intersecting with the initial zeros would give a wrong
        // area.
        if (!any)
        {
            x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
            any = true;
            continue;
        }
        x0 = std::max(x0, r.xMin());
        y0 = std::max(y0, r.yMin());
        x1 = std::min(x1, r.xMax());
        y1 = std::min(y1, r.yMax());
    }
    // Masks spanning 0..100 and 150..200 do not meet, so the result collapses to zero width at
    // 150.
    if (any)
        out = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    return any;
}

bool RectMask2D::Passes(const Transform& t, Vector2 screenPoint)
{
    Rect clip;
    return !ClipFor(t, clip) || clip.Contains(screenPoint);
}

}  // namespace engine
