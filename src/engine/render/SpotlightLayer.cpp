/*
 * Draws the dark layer as four plain rectangles around a square that holds the hole. Draw works
 * out that square, fills the rest, has EnsureTexture provide a large enough texture, and calls
 * Recompute only if the key of the last computed hole differs. The texture is tied to one renderer
 * by its generation number, which is checked before the texture is reused or destroyed.
 */
#include "engine/render/SpotlightLayer.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine
{

namespace
{
constexpr float Inner = 0.85f;  // clear inside this fraction of the radius
constexpr float Outer = 1.15f;  // dark beyond this one

float AspectOf(Vector4 aspRatio, Vector2 screen)
{
    return aspRatio.x > 0 ? aspRatio.x : screen.x / screen.y;
}
}  // namespace

SpotlightLayer::~SpotlightLayer()
{
    // SDL frees a renderer's textures along with it, so after that the pointer must not be
    // destroyed again.
    if (texture_ && RenderDevice::IsAlive(generation_))
        SDL_DestroyTexture(texture_);
}

float SpotlightLayer::Darkness(Vector2 point, Vector2 screen, Vector4 myVec, Vector4 aspRatio)
{
    float aspect = AspectOf(aspRatio, screen);
    float nx = point.x / screen.x - myVec.x;
    // Brings y to the unit of x: at 720 x 1280 with aspect 0.5625 the divisor is 720 too, which
    // keeps the hole round.
    float ny = point.y / (aspect * screen.y) - myVec.y;
    float d = std::sqrt(nx * nx + ny * ny);
    float r = std::max(myVec.z, 0.0f);
    // Without a radius there is no hole, and the division below would be by zero.
    if (r <= 0)
        return 1.0f;
    // For r = 0.2 the ramp runs from d = 0.17 to 0.23, and d = 0.2 gives 0.5.
    return Mathf::SmoothStep(0.0f, 1.0f, (d - Inner * r) / ((Outer - Inner) * r));
}

bool SpotlightLayer::EnsureTexture(RenderDevice& device, int w, int h)
{
    unsigned gen = RenderDevice::GenerationOf(device.native());
    if (texture_ && generation_ == gen && w <= texW_ && h <= texH_)
        return true;
    if (texture_ && RenderDevice::IsAlive(generation_))
        SDL_DestroyTexture(texture_);
    // Grow only: a pulsing hole reuses one texture.
    // Rounded up to 64 pixels so a slowly widening hole regrows rarely.
    texW_ = std::max((w + 63) / 64 * 64, generation_ == gen ? texW_ : 0);
    // A height of 130 becomes 192. The old size counts only on the same renderer; a new one starts
    // afresh.
    texH_ = std::max((h + 63) / 64 * 64, generation_ == gen ? texH_ : 0);
    texture_ = SDL_CreateTexture(device.native(), SDL_PIXELFORMAT_RGBA32,
                                 SDL_TEXTUREACCESS_STREAMING, texW_, texH_);
    generation_ = gen;
    // The new texture holds no hole yet, so Draw must recompute even for an unchanged key.
    valid_ = false;
    if (!texture_)
        return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    pixels_.resize(static_cast<std::size_t>(texW_) * static_cast<std::size_t>(texH_) * 4);
    return true;
}

void SpotlightLayer::Recompute(const Key& k)
{
    ++recomputes_;
    const int w = k.x1 - k.x0, h = k.y1 - k.y0;
    const Vector2 screen{static_cast<float>(k.screenW), static_cast<float>(k.screenH)};
    const Vector4 asp{k.aspect, 0, 0, 0};
    for (int j = 0; j < h; ++j)
    {
        // Sampled at pixel centres: with y1 = 100, row 0 lies at 99.5.
        float py = static_cast<float>(k.y1 - 1 - j) + 0.5f;  // rows top-down
        // Rows are packed to the hole's width, not the texture's, and the pitch given to
        // SDL_UpdateTexture must match.
        std::uint8_t* row = &pixels_[static_cast<std::size_t>(j) * w * 4];
        for (int i = 0; i < w; ++i)
        {
            float a = Darkness({static_cast<float>(k.x0 + i) + 0.5f, py}, screen, k.myVec, asp);
            row[i * 4 + 0] = row[i * 4 + 1] = row[i * 4 + 2] = 0;
            // Only alpha carries the darkness; the opacity multiplies it at the Blit, so a fade
            // reuses these pixels.
            row[i * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    }
    SDL_Rect r{0, 0, w, h};
    SDL_UpdateTexture(texture_, &r, pixels_.data(), w * 4);
}

void SpotlightLayer::Draw(RenderDevice& device, const Material& material, const Rect& area)
{
    const float opacity = material.GetVector("_alpha").x;
    if (opacity <= 0.0f)
        return;
    const Vector2 screen{static_cast<float>(device.width()), static_cast<float>(device.height())};
    const Vector4 myVec = material.GetVector("_myVec");
    const float aspect = AspectOf(material.GetVector("_aspRatio"), screen);
    const Color dark{0, 0, 0, opacity};

    // The hole's bounding square in whole pixels, inside the area.
    const float reach = Outer * std::max(myVec.z, 0.0f);
    const float cx = myVec.x * screen.x, cy = myVec.y * aspect * screen.y;
    const int ax0 = static_cast<int>(std::floor(area.xMin())),
              ay0 = static_cast<int>(std::floor(area.yMin()));
    const int ax1 = static_cast<int>(std::ceil(area.xMax())),
              ay1 = static_cast<int>(std::ceil(area.yMax()));
    Key k{std::clamp(static_cast<int>(std::floor(cx - reach * screen.x)), ax0, ax1),
          std::clamp(static_cast<int>(std::floor(cy - reach * aspect * screen.y)), ay0, ay1),
          std::clamp(static_cast<int>(std::ceil(cx + reach * screen.x)), ax0, ax1),
          std::clamp(static_cast<int>(std::ceil(cy + reach * aspect * screen.y)), ay0, ay1),
          myVec,
          aspect,
          device.width(),
          device.height()};
    // Clamping collapses a square that lies outside the area, so the whole area is dark.
    if (k.x1 <= k.x0 || k.y1 <= k.y0)
    {
        device.FillRect(Rect::MinMax(ax0, ay0, ax1, ay1), dark);
        return;
    }
    auto f = [](int v) { return static_cast<float>(v); };
    // The four strips must not overlap, as blending the same pixel twice would darken it.
    device.FillRect(Rect::MinMax(f(ax0), f(ay0), f(ax1), f(k.y0)), dark);    // below
    device.FillRect(Rect::MinMax(f(ax0), f(k.y1), f(ax1), f(ay1)), dark);    // above
    device.FillRect(Rect::MinMax(f(ax0), f(k.y0), f(k.x0), f(k.y1)), dark);  // left
    device.FillRect(Rect::MinMax(f(k.x1), f(k.y0), f(ax1), f(k.y1)), dark);  // right
    if (!EnsureTexture(device, k.x1 - k.x0, k.y1 - k.y0))
        return;
    // Checked after EnsureTexture, which may have just cleared valid_.
    if (!valid_ || !(k == key_))
    {
        Recompute(k);
        key_ = k;
        valid_ = true;
    }
    device.Blit(texture_, {0, 0, f(k.x1 - k.x0), f(k.y1 - k.y0)},
                Rect::MinMax(f(k.x0), f(k.y0), f(k.x1), f(k.y1)), dark);
}

}  // namespace engine
