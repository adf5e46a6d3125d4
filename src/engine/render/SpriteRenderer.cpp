/*
 * Places a sprite's rectangle in the world and passes it to the device as a textured quad.
 * WorldCorners does the geometry for both bounds and Draw; Draw then projects the corners and
 * drops quads that are transparent or off screen. The corner order is shared with the texture
 * coordinates in Draw, so the two must change together.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine
{

void SpriteRenderer::WorldCorners(Vector2 out[4]) const
{
    Vector2 size = sprite_->worldSize();
    Vector2 p = sprite_->pivot();
    // Puts the pivot at the local origin: width 2 and pivot 0.25 give -0.5 to 1.5.
    float x0 = -p.x * size.x, x1 = x0 + size.x;
    float y0 = -p.y * size.y, y1 = y0 + size.y;
    const Transform& t = transform();
    out[0] = t.TransformPoint({x0, y0, 0});
    out[1] = t.TransformPoint({x0, y1, 0});
    out[2] = t.TransformPoint({x1, y1, 0});
    out[3] = t.TransformPoint({x1, y0, 0});
}

Rect SpriteRenderer::bounds() const
{
    if (!sprite_)
        return {};
    Vector2 c[4];
    WorldCorners(c);
    // Under rotation any corner can be the extreme one, so all four are compared.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
          x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect::MinMax(x0, y0, x1, y1);
}

void SpriteRenderer::Draw(RenderDevice& device, const Camera& camera)
{
    if (!sprite_ || !sprite_->texture())
        return;
    Color tint = color_;
    if (const auto& m = material())
    {
        Color mc = m->color();
        tint = {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a};
    }
    if (tint.a <= 0.0f)
        return;
    Vector2 corners[4];
    WorldCorners(corners);
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (Vector2& c : corners)
    {
        c = camera.WorldToScreenPoint(c);
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (maxX < 0 || maxY < 0 || minX > device.width() || minY > device.height())
        return;  // off screen
    float u0 = sprite_->u0(), u1 = sprite_->u1(), v0 = sprite_->v0(), v1 = sprite_->v1();
    // Mirroring swaps texture coordinates and leaves the corners alone, so bounds can ignore the
    // flips.
    if (flipX_)
        std::swap(u0, u1);
    if (flipY_)
        std::swap(v0, v1);
    // Starts bottom-left like the corners; v1 comes first because texture rows run downwards.
    const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    device.DrawQuad(*sprite_->texture(), corners, uvs, tint);
}

}  // namespace engine
