/*
 * Loads a PNG, shrinks it in memory and hands the result to SDL as a window's icon. Shrink uses
 * one factor for both axes and averages each block of factor x factor pixels into one. Set returns
 * false, leaving the icon alone, for a null window, an unreadable picture or a surface SDL cannot
 * create.
 */
#include "engine/app/WindowIcon.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine
{

std::vector<std::uint8_t> WindowIcon::Shrink(const std::vector<std::uint8_t>& rgba, int width,
                                             int height, int& outWidth, int& outHeight)
{
    const int side = std::max(width, height);
    // Rounded up so that the longer side ends within kSize: 100 pixels give factor 2 and a side of
    // 50, where plain division would give 1 and leave 100.
    const int factor = std::max(1, (side + kSize - 1) / kSize);
    // A remainder is dropped: at factor 2, a width of 101 gives 50 and the last column goes
    // unused.
    outWidth = std::max(1, width / factor);
    outHeight = std::max(1, height / factor);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
        {
            // Colours weighted by their alpha, so a transparent edge does not
            // darken the picture's rim.
            unsigned long sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                {
                    const std::size_t i =
                        (static_cast<std::size_t>(y * factor + dy) * width + x * factor + dx) * 4;
                    const unsigned a = rgba[i + 3];
                    for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c] * a;
                    sum[3] += a;
                }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * outWidth + x) * 4];
            // Half the divisor is added to round to nearest. Two opaque red pixels and two clear
            // ones keep red at 255, while their alpha becomes (510 + 2) / 4 = 128. A wholly clear
            // block has no weight to divide by and becomes black.
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<std::uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            const unsigned long n = static_cast<unsigned long>(factor) * factor;
            o[3] = static_cast<std::uint8_t>((sum[3] + n / 2) / n);
        }
    return out;
}

bool WindowIcon::Set(SDL_Window* window, const std::string& path)
{
    if (!window)
        return false;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!ImageCodec::LoadPng(path, w, h, rgba))
    {
        Log::Warning("window icon: cannot read " + path + "; the window keeps the default icon");
        return false;
    }
    int iw = 0, ih = 0;
    std::vector<std::uint8_t> icon = Shrink(rgba, w, h, iw, ih);
    // The surface borrows these pixels instead of copying them, so icon must outlive it. RGBA32
    // means the bytes lie in R, G, B, A order on any machine.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), iw, ih, 32, iw * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
    {
        Log::Warning(std::string("window icon: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace engine
