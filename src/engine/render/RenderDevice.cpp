#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine
{

namespace
{
struct Live
{
    SDL_Renderer* renderer;
    unsigned generation;
};
// Devices alive now (usually one; tests may hold two).
std::vector<Live> live;
unsigned nextGeneration = 1;

SDL_Color ToSdl(Color c)
{
    Color32 b = Color32::From(c);
    return {b.r, b.g, b.b, b.a};
}
}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer)
    : renderer_(renderer), generation_(nextGeneration++)
{
    live.push_back({renderer, generation_});
    vertices_.resize(4);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

RenderDevice::~RenderDevice()
{
    for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i].generation == generation_)
        {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

unsigned RenderDevice::GenerationOf(SDL_Renderer* renderer)
{
    for (const Live& l : live)
        if (l.renderer == renderer)
            return l.generation;
    return 0;
}

bool RenderDevice::IsAlive(unsigned generation)
{
    for (const Live& l : live)
        if (l.generation == generation)
            return true;
    return false;
}

void RenderDevice::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void RenderDevice::Clear(Color color)
{
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderDevice::SetClip(const Rect* screen)
{
    if (!screen)
    {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::lround(screen->xMin()));
    const int x1 = static_cast<int>(std::lround(screen->xMax()));
    const int top = static_cast<int>(std::lround(static_cast<float>(height_) - screen->yMax()));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - screen->yMin()));
    // An empty clip would mean "no clip" to SDL: keep a rectangle off screen instead.
    SDL_Rect r{x0, top, std::max(x1 - x0, 0), std::max(bottom - top, 0)};
    if (r.w == 0 || r.h == 0)
        r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::FillRect(const Rect& screen, Color color)
{
    Color32 c = Color32::From(color);
    if (c.a == 0 || screen.width <= 0 || screen.height <= 0)
        return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void RenderDevice::DrawQuad(Texture& texture, const Vector2 corners[4], const Vector2 uvs[4],
                            Color color)
{
    DrawQuad(texture.Native(renderer_), corners, uvs, color);
}

void RenderDevice::DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                            Color color)
{
    if (!texture || color.a <= 0.0f)
        return;
    if (CopyAxisAligned(texture, corners, uvs, color))
        return;
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(height_);
    for (int i = 0; i < 4; ++i)
        vertices_[static_cast<std::size_t>(i)] = {
            {corners[i].x, h - corners[i].y}, c, {uvs[i].x, uvs[i].y}};
    // The software renderer copies an axis-aligned quad as a plain rectangle,
    // which loses a quarter turn (its first edge lying horizontal). A hair's
    // nudge sends such a quad through the triangle path, which maps it right.
    const SDL_FPoint a = vertices_[0].position, b = vertices_[1].position;
    if (a.y == b.y && a.x != b.x)
        vertices_[1].position.x += 0.001f;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, indices, 6);
}

bool RenderDevice::CopyAxisAligned(SDL_Texture* texture, const Vector2 c[4], const Vector2 uv[4],
                                   Color color)
{
    // Upright rectangles (the common case: unrotated sprites, UI, text) go
    // through a plain copy, several times faster than the software renderer's
    // triangle path and exact to the pixel.
    if (!(c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y &&
          c[1].y > c[0].y && c[3].x > c[0].x))
        return false;
    if (!(uv[0].x == uv[1].x && uv[2].x == uv[3].x && uv[0].y == uv[3].y && uv[1].y == uv[2].y))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv[0].x, uv[3].x), u1 = std::max(uv[0].x, uv[3].x);
    const float v0 = std::min(uv[1].y, uv[0].y), v1 = std::max(uv[1].y, uv[0].y);
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
                 0};
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0)
    {
        // A sub-pixel region (a flat colour sampled from one texel).
        src.w = std::max(src.w, 1);
        src.h = std::max(src.h, 1);
        src.x = std::min(src.x, tw - 1);
        src.y = std::min(src.y, th - 1);
    }
    int flip = SDL_FLIP_NONE;
    if (uv[0].x > uv[3].x)
        flip |= SDL_FLIP_HORIZONTAL;
    if (uv[1].y > uv[0].y)
        flip |= SDL_FLIP_VERTICAL;
    Color32 k = Color32::From(color);
    SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(texture, k.a);
    // Edges rounded one by one, so each lands within half a pixel.
    const float top = std::round(static_cast<float>(height_) - c[1].y);
    const float bottom = std::round(static_cast<float>(height_) - c[0].y);
    const float left = std::round(c[0].x), right = std::round(c[3].x);
    if (right <= left || bottom <= top)
        return true;
    SDL_FRect dst{left, top, right - left, bottom - top};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void RenderDevice::Blit(SDL_Texture* texture, const Rect& source, const Rect& screen, Color color)
{
    if (!texture || color.a <= 0.0f)
        return;
    Color32 c = Color32::From(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y),
                 static_cast<int>(source.width), static_cast<int>(source.height)};
    SDL_FRect dst{screen.x, static_cast<float>(height_) - screen.yMax(), screen.width,
                  screen.height};
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace engine
