#pragma once
// Thin drawing calls over one SDL renderer, in screen pixels with the origin
// at the bottom-left (SDL's own origin is the top-left; the flip is here only).
// Upright quads are plain (possibly flipped) copies; any other quad goes
// through SDL_RenderGeometry, so rotation and skew need nothing special.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine
{

class Texture;

class RenderDevice
{
public:
    explicit RenderDevice(SDL_Renderer* renderer);
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    ~RenderDevice();

    SDL_Renderer* native() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

    void Clear(Color color);
    void FillRect(const Rect& screen, Color color);
    // Corners bottom-left, top-left, top-right, bottom-right in screen pixels;
    // uvs in texture fractions with v down from the texture's top row.
    void DrawQuad(Texture& texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    void DrawQuad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                  Color color);
    // An axis-aligned copy of a pixel region (source in texture pixels, top-down).
    void Blit(SDL_Texture* texture, const Rect& source, const Rect& screen, Color color);
    // Limits every draw to `screen` (pixels, origin bottom-left) until the
    // next call; null draws everywhere again.
    void SetClip(const Rect* screen);

    // Device textures belong to one renderer; these let a texture tell
    // whether the renderer it was uploaded to still exists.
    static unsigned GenerationOf(SDL_Renderer* renderer);
    static bool IsAlive(unsigned generation);

private:
    bool CopyAxisAligned(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uvs[4],
                         Color color);

    SDL_Renderer* renderer_;
    int width_ = 0;
    int height_ = 0;
    unsigned generation_;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
