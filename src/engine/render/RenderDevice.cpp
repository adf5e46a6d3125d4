#include "engine/render/RenderDevice.h"

#include <SDL.h>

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

RenderDevice::RenderDevice(SDL_Renderer* renderer) : renderer_(renderer), generation_(nextGeneration++)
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

void RenderDevice::FillRect(const Rect& screen, Color color)
{
    Color32 c = Color32::From(color);
    if (c.a == 0 || screen.width <= 0 || screen.height <= 0)
        return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void RenderDevice::DrawQuad(Texture& texture, const Vector2 corners[4], const Vector2 uvs[4], Color color)
{
    DrawQuad(texture.Native(renderer_), corners, uvs, color);
}

void RenderDevice::DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                            Color color)
{
    if (!texture || color.a <= 0.0f)
        return;
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(height_);
    for (int i = 0; i < 4; ++i)
        vertices_[static_cast<std::size_t>(i)] = {{corners[i].x, h - corners[i].y}, c, {uvs[i].x, uvs[i].y}};
    // The software renderer copies an axis-aligned quad as a plain rectangle,
    // which loses a quarter turn (its first edge lying horizontal). A hair's
    // nudge sends such a quad through the triangle path, which maps it right.
    const SDL_FPoint a = vertices_[0].position, b = vertices_[1].position;
    if (a.y == b.y && a.x != b.x)
        vertices_[1].position.x += 0.001f;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), 4, indices, 6);
}

void RenderDevice::Blit(SDL_Texture* texture, const Rect& source, const Rect& screen, Color color)
{
    if (!texture || color.a <= 0.0f)
        return;
    Color32 c = Color32::From(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_Rect src{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                 static_cast<int>(source.height)};
    SDL_FRect dst{screen.x, static_cast<float>(height_) - screen.yMax(), screen.width, screen.height};
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace engine
