#pragma once
// Base of everything a canvas draws: a colour (with alpha) over a
// RectTransform's rectangle, and whether pointer raycasts may hit it.
// Subclasses draw themselves through the UIRenderer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine
{

class Canvas;
class RectTransform;
class UIRenderer;

class Graphic : public Component
{
public:
    Color color() const { return color_; }
    virtual void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a)
    {
        Color c = color_;
        c.a = a;
        SetColor(c);
    }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The RectTransform on this object (added in Awake if missing).
    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above this object; null outside any.
    Canvas* canvas() const;
    // Screen pixels, origin bottom-left.
    Rect screenRect() const;
    // Exact hit test in screen pixels (rotated graphics included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    void Awake() override { rectTransform(); }
    virtual void Draw(UIRenderer& /*renderer*/) {}

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine
