/*
 * Looks up the rectangle and canvas of a graphic and answers its hit tests, caching the
 * RectTransform on first use.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform& Graphic::rectTransform() const
{
    if (!rect_)
    {
        rect_ = GetComponent<RectTransform>();
        if (!rect_)
            rect_ = &gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

Canvas* Graphic::canvas() const
{
    // Starts at the object itself and passes over disabled canvases.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled())
            return c;
    return nullptr;
}

Rect Graphic::screenRect() const
{
    return rectTransform().screenRect();
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const
{
    // A point inside the rectangle still misses when RectMask2D rejects it.
    return rectTransform().ContainsScreenPoint(screenPoint) &&
           RectMask2D::Passes(transform(), screenPoint);
}

}  // namespace engine
