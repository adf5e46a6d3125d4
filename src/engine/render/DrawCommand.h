#pragma once
// One drawing call of a frame, as SDL is given it. Commands are plain data,
// zeroed before they are filled, so two frames compare with memcmp.
#include <SDL.h>

#include <cstdint>

namespace engine
{

struct ColumnProfile;

struct DrawCommand
{
    enum class Kind : std::uint8_t
    {
        Clear,     // colour
        Clip,      // clipped, clip
        Fill,      // dst, colour
        Copy,      // texture, src, dst, flip, colour (SDL_RenderCopyExF)
        Blit,      // texture, src, dst, colour (SDL_RenderCopyF)
        Geometry,  // texture, corners (SDL_RenderGeometry, two triangles)
    };

    Kind kind;
    bool clipped;
    // A copy's texture is opaque from row `opaqueFrom` (texture pixels,
    // top-down) to its bottom: there, with full alpha, it hides what lies
    // under it.
    bool opaqueBelow;
    std::uint8_t flip;
    SDL_Color color;
    SDL_Texture* texture;
    // Which upload of the texture is drawn; 0 when its pixels may change
    // without notice (a streaming texture), which keeps the frame uncached.
    std::uint64_t version;
    std::int32_t opaqueFrom;
    // Rows above `clearTo` (texture pixels, top-down) are fully transparent:
    // drawing them changes nothing.
    std::int32_t clearTo;
    // The same column by column, for a copy of a texture that knows them
    // (null otherwise): what an uneven skyline hides and leaves out.
    const ColumnProfile* columns;
    SDL_Rect src;
    SDL_Rect clip;
    SDL_FRect dst;
    SDL_Vertex corners[4];
};

}  // namespace engine
