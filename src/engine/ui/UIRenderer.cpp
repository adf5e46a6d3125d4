/*
 * Turns the canvases' graphics into textured quads on a RenderDevice. DrawAll fixes the device and
 * canvas for the pass, then sends each graphic through DrawClipped, which sets the clip and calls
 * the graphic's Draw with this renderer. The accessors device() and canvas() dereference state set
 * by DrawAll, so they are meant for use from inside Draw.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine
{

void UIRenderer::DrawAll(RenderDevice& device)
{
    device_ = &device;
    Canvas::CollectBatches(batches_);
    for (Canvas* c : batches_)
    {
        canvas_ = c;
        graphics_.clear();
        c->CollectGraphics(graphics_);
        for (Graphic* g : graphics_) DrawClipped(*g);
    }
    // Leaves both the device and the cached clip state unclipped, so the next pass starts from a
    // cache that matches the device.
    SetClip(false, {});
    canvas_ = nullptr;
}

void UIRenderer::DrawClipped(Graphic& g)
{
    Rect clip;
    const bool clipped = RectMask2D::ClipFor(g.transform(), clip);
    // An empty clip hides the graphic completely, so the device's clip is left as it was.
    if (clipped && (clip.width <= 0.0f || clip.height <= 0.0f))
        return;
    SetClip(clipped, clip);
    g.Draw(*this);
}

// Changes the device's clip only when it differs from the last one set.
void UIRenderer::SetClip(bool clipped, const Rect& clip)
{
    if (clipped == clipped_ && (!clipped || clip == clip_))
        return;
    clipped_ = clipped;
    clip_ = clip;
    device_->SetClip(clipped ? &clip : nullptr);
}

void UIRenderer::ToScreen(const Transform& t, const Rect& local, Vector2 out[4])
{
    out[0] = t.TransformPoint({local.xMin(), local.yMin(), 0});
    out[1] = t.TransformPoint({local.xMin(), local.yMax(), 0});
    out[2] = t.TransformPoint({local.xMax(), local.yMax(), 0});
    out[3] = t.TransformPoint({local.xMax(), local.yMin(), 0});
}

void UIRenderer::DrawSprite(const Sprite* sprite, const Transform& t, const Rect& local,
                            Color color, float u0, float v0, float u1, float v1)
{
    if (local.width <= 0 || local.height <= 0 || color.a <= 0)
        return;
    Vector2 corners[4];
    ToScreen(t, local, corners);
    if (!sprite || !sprite->texture())
    {
        // Each corner samples the middle of the white texture, so the quad shows just the tint
        // colour.
        static const Vector2 flat[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
        device_->DrawQuad(WhiteTexture(), corners, flat, color);
        return;
    }
    float su0 = sprite->u0(), su1 = sprite->u1(), sv0 = sprite->v0(), sv1 = sprite->v1();
    // Maps fractions to the sprite's own range: with su0 0.25, su1 0.75 and u0 0.5, a0 is 0.5.
    float a0 = su0 + (su1 - su0) * u0, a1 = su0 + (su1 - su0) * u1;
    float b0 = sv0 + (sv1 - sv0) * v0, b1 = sv0 + (sv1 - sv0) * v1;
    // Corners run bl, tl, tr, br while v runs down, so the bottom corners take b1.
    const Vector2 uvs[4] = {{a0, b1}, {a0, b0}, {a1, b0}, {a1, b1}};
    device_->DrawQuad(*sprite->texture(), corners, uvs, color);
}

void UIRenderer::DrawTexture(Texture& texture, const Transform& t, const Rect& local, Color color)
{
    Vector2 corners[4];
    ToScreen(t, local, corners);
    static const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    device_->DrawQuad(texture, corners, uvs, color);
}

Texture& UIRenderer::WhiteTexture()
{
    static std::shared_ptr<Texture> white =
        Texture::FromPixels(4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255), "white");
    return *white;
}

}  // namespace engine
