/*
 * Turns the image's settings into DrawSprite calls on the renderer. Draw settles the final colour
 * first, then the rect from drawRect, and branches by type: one quad, nine quads or a cropped
 * quad. The two helpers take their colour from tint_, so Draw must set it before calling them. A
 * "Spotlight" material leaves this path early and hands the drawing to a SpotlightLayer.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpotlightLayer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

namespace engine
{

Image::Image() = default;
Image::~Image() = default;

void Image::SetNativeSize()
{
    if (sprite_)
        rectTransform().SetSize(sprite_->nativeSize());
}

Rect Image::drawRect() const
{
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced)
        return r;
    Vector2 s = sprite_->nativeSize();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float spriteRatio = s.x / s.y;
    Vector2 p = rectTransform().pivot();
    // The rect is wider than the sprite, so the height is kept and the spare width is split by the
    // pivot. A 200x100 sprite in a 300x100 rect becomes 200 wide; with pivot x 0.5 it starts 50 in
    // from the left.
    if (r.width / r.height > spriteRatio)
    {
        float w = r.height * spriteRatio;
        return {r.x + (r.width - w) * p.x, r.y, w, r.height};
    }
    float h = r.width / spriteRatio;
    return {r.x, r.y + (r.height - h) * p.y, r.width, h};
}

void Image::Draw(UIRenderer& renderer)
{
    if (material_ && material_->shader() == "Spotlight")
    {
        // Created on the first spotlight draw and kept, so other images do not carry one.
        if (!spotlight_)
            spotlight_ = std::make_unique<SpotlightLayer>();
        spotlight_->Draw(renderer.device(), *material_, rectTransform().screenRect());
        return;
    }
    Color c = color();
    if (material_)
    {
        Color m = material_->color();
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    if (c.a <= 0)
        return;
    tint_ = c;
    Rect r = drawRect();
    if (type_ == Type::Sliced && sprite_ && sprite_->hasBorder())
        DrawSliced(renderer, r);
    else if (type_ == Type::Filled)
        DrawFilled(renderer, r);
    else
        renderer.DrawSprite(sprite_.get(), transform(), r, c);
}

void Image::DrawSliced(UIRenderer& renderer, const Rect& r)
{
    const Sprite& s = *sprite_;
    const Vector4 b = s.border();  // left, bottom, right, top in texture pixels
    const float px = s.rect().width, py = s.rect().height;
    // Border widths in local units; shrunk together when the rect is too small.
    float l = b.x / s.density(), bo = b.y / s.density(), ri = b.z / s.density(),
          t = b.w / s.density();
    // Borders of 30 and 30 in a rect 40 wide give 40 / 60, so both shrink to 20 and the middle
    // column has no width. Without this the columns would overlap.
    float kx = l + ri > r.width ? r.width / (l + ri) : 1.0f;
    float ky = bo + t > r.height ? r.height / (bo + t) : 1.0f;
    l *= kx;
    ri *= kx;
    bo *= ky;
    t *= ky;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - ri, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bo, r.yMax() - t, r.yMax()};
    const float us[4] = {0, b.x / px, 1 - b.z / px, 1};
    const float vs[4] = {1, 1 - b.y / py, b.w / py, 0};  // v runs down from the top row
    const Color c = tint_;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            renderer.DrawSprite(sprite_.get(), transform(),
                                Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), c, us[i],
                                vs[j + 1], us[i + 1], vs[j]);
}

void Image::DrawFilled(UIRenderer& renderer, const Rect& r)
{
    if (fillAmount_ <= 0)
        return;
    const float f = fillAmount_;
    const bool fromEnd = fillOrigin_ == 1;
    if (fillMethod_ == FillMethod::Horizontal)
    {
        // The texture range is cut by the same fraction as the rect, so the sprite is cropped, not
        // squeezed. With f = 0.25 and width 200, filling from the end draws the last 50 units with
        // u from 0.75 to 1.
        float w = r.width * f;
        float x0 = fromEnd ? r.xMax() - w : r.xMin();
        float u0 = fromEnd ? 1 - f : 0, u1 = fromEnd ? 1 : f;
        renderer.DrawSprite(sprite_.get(), transform(), {x0, r.y, w, r.height}, tint_, u0, 0, u1,
                            1);
        return;
    }
    float h = r.height * f;
    float y0 = fromEnd ? r.yMax() - h : r.yMin();
    float v0 = fromEnd ? 0 : 1 - f, v1 = fromEnd ? f : 1;  // v down from the top
    renderer.DrawSprite(sprite_.get(), transform(), {r.x, y0, r.width, h}, tint_, 0, v0, 1, v1);
}

}  // namespace engine
