/*
 * Turns a list of points into screen-space quads, all drawn with one shared white dot texture that
 * the line's colour tints. A positive dot spacing gives evenly placed dots; otherwise each segment
 * becomes one quad. Both routes blend width and colour by distance walked over total length, so
 * uneven point spacing does not distort the blend. Distances are measured in x and y only.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine
{

LineRenderer::LineRenderer()
{
    SetMaterial(std::make_shared<Material>());
}

void LineRenderer::SetPositionCount(int n)
{
    // A negative count empties the line.
    points_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
}

void LineRenderer::SetPositions(const Vector3* points, int count)
{
    SetPositionCount(count);
    for (int i = 0; i < count; ++i) points_[static_cast<std::size_t>(i)] = points[i];
}

void LineRenderer::SetPositions(const std::vector<Vector2>& points)
{
    SetPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) points_[i] = points[i];
}

Vector3 LineRenderer::WorldPoint(std::size_t i) const
{
    return useWorldSpace_ ? points_[i] : transform().TransformPoint(points_[i]);
}

float LineRenderer::length() const
{
    float total = 0.0f;
    // Measured between world points, so for a local-space line the transform's scale changes the
    // length, and with it how many dots fit.
    for (std::size_t i = 1; i < points_.size(); ++i)
        total += Vector2::Distance(WorldPoint(i - 1), WorldPoint(i));
    return total;
}

Color LineRenderer::ColorAt(float t) const
{
    Color c = Color::Lerp(startColor_, endColor_, t);
    if (const auto& m = material())
    {
        Color mc = m->color();
        c = {c.r * mc.r, c.g * mc.g, c.b * mc.b, c.a * mc.a};
        if (m->HasProperty("_EmissionColor"))
        {
            Color e = m->GetColor("_EmissionColor");
            // Replaces the tinted red, green and blue, but keeps the alpha, so the material's
            // "_Color" alpha still fades a glowing line.
            c = {e.r, e.g, e.b, c.a};
        }
    }
    return c;
}

void LineRenderer::DotDistances(std::vector<float>& out) const
{
    out.clear();
    if (dotSpacing_ <= 0.0f || points_.size() < 2)
        return;
    float tiling = 1.0f, offset = 0.0f;
    if (const auto& m = material())
    {
        // Zero or negative tiling counts as 1, which keeps the step below positive; the loop would
        // not end otherwise.
        tiling = m->mainTextureScale().x > 0 ? m->mainTextureScale().x : 1.0f;
        offset = m->mainTextureOffset().x;
    }
    // A dot sits where (distance / spacing) * tiling + offset = k + 0.5.
    const float step = dotSpacing_ / tiling;
    const float total = length();
    // The smallest k whose dot is not before the start. With spacing 2, tiling 1 and offset 0.25,
    // k is 0 and dots fall at 0.5, 2.5, 4.5; lowering the offset to -0.25 moves the first to 1.5.
    float k = std::ceil(offset - 0.5f);
    for (float d = (k + 0.5f - offset) * step; d <= total; d += step)
        if (d >= 0.0f)
            out.push_back(d);
}

void LineRenderer::Draw(RenderDevice& device, const Camera& camera)
{
    if (points_.size() < 2)
        return;
    if (dotSpacing_ > 0.0f)
        DrawDots(device, camera);
    else
        DrawSolid(device, camera);
}

void LineRenderer::DrawDots(RenderDevice& device, const Camera& camera)
{
    DotDistances(dots_);
    if (dots_.empty())
        return;
    const float total = length();
    const float ppu = camera.pixelsPerUnit();
    static const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    Texture& dot = DotTexture();
    // Walk the segments once, the dots being in increasing distance.
    std::size_t seg = 1;
    float segStart = 0.0f;
    float segLen = Vector2::Distance(WorldPoint(0), WorldPoint(1));
    for (float d : dots_)
    {
        // Stops at the last segment, so a distance rounded past the end still has one to land on.
        // With segments 3 and 4 long, a dot at 5 moves on to the second (start 3) and sits at f =
        // 0.5.
        while (d > segStart + segLen && seg + 1 < points_.size())
        {
            segStart += segLen;
            ++seg;
            segLen = Vector2::Distance(WorldPoint(seg - 1), WorldPoint(seg));
        }
        float f = segLen > 0 ? (d - segStart) / segLen : 0.0f;
        Vector3 at = Vector3::Lerp(WorldPoint(seg - 1), WorldPoint(seg), f);
        float t = total > 0 ? d / total : 0.0f;
        // Widths are world units while the corners are offset in pixels after projection, hence
        // the scale by pixels per unit.
        float half = Mathf::Lerp(startWidth_, endWidth_, t) * 0.5f * ppu;
        Vector3 s = camera.WorldToScreenPoint(at);
        const Vector2 corners[4] = {{s.x - half, s.y - half},
                                    {s.x - half, s.y + half},
                                    {s.x + half, s.y + half},
                                    {s.x + half, s.y - half}};
        device.DrawQuad(dot, corners, uvs, ColorAt(t));
    }
}

void LineRenderer::DrawSolid(RenderDevice& device, const Camera& camera)
{
    const float total = length();
    static const Vector2 uvs[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    Texture& dot = DotTexture();  // its opaque centre: a flat colour
    float walked = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i)
    {
        Vector3 a = WorldPoint(i - 1), b = WorldPoint(i);
        float len = Vector2::Distance(a, b);
        // Repeated points have no direction, and the normal below divides by the length.
        if (len <= 0)
            continue;
        float t0 = total > 0 ? walked / total : 0, t1 = total > 0 ? (walked + len) / total : 1;
        walked += len;
        // The unit normal, a quarter turn from the segment: from (0,0) to (2,0) it is (0,1), so a
        // width of 0.2 puts the corners at y -0.1 and 0.1.
        Vector2 n = Vector2{-(b.y - a.y), b.x - a.x} / len;
        float w0 = Mathf::Lerp(startWidth_, endWidth_, t0) * 0.5f,
              w1 = Mathf::Lerp(startWidth_, endWidth_, t1) * 0.5f;
        Vector2 corners[4] = {camera.WorldToScreenPoint(Vector2(a) - n * w0),
                              camera.WorldToScreenPoint(Vector2(a) + n * w0),
                              camera.WorldToScreenPoint(Vector2(b) + n * w1),
                              camera.WorldToScreenPoint(Vector2(b) - n * w1)};
        // One colour per quad, taken at its middle: two equal segments get the blend at 0.25 and
        // 0.75, so more points give a smoother gradient.
        device.DrawQuad(dot, corners, uvs, ColorAt((t0 + t1) * 0.5f));
    }
}

Texture& LineRenderer::DotTexture()
{
    // Built on the first call and shared by every line from then on.
    static std::shared_ptr<Texture> dot = []
    {
        const int n = 64;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                float dx = x + 0.5f - n * 0.5f, dy = y + 0.5f - n * 0.5f;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(n * 0.5f - d);  // one pixel of anti-aliasing
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * n + x) * 4];
                // White even where fully clear, so the tint alone decides the colour and filtering
                // at the rim does not darken it.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
            }
        return Texture::FromPixels(n, n, std::move(px), "dot");
    }();
    return *dot;
}

}  // namespace engine
