#include "engine/app/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"

namespace engine
{

bool WindowPlacement::OnSomeDisplay(int x, int y, int width, int height)
{
    const SDL_Rect window{x, y, width, height};
    // The title bar must be reachable: ask for a real overlap, not a pixel.
    constexpr int kVisible = 64;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i)
    {
        SDL_Rect bounds;
        SDL_Rect overlap;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 &&
            SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= kVisible &&
            overlap.h >= kVisible)
            return true;
    }
    return false;
}

WindowPlacement WindowPlacement::Load(const WindowPlacement& defaults)
{
    WindowPlacement p = defaults;
    if (PlayerPrefs::HasKey(kWidthKey) && PlayerPrefs::HasKey(kHeightKey))
    {
        const int w = PlayerPrefs::GetInt(kWidthKey, defaults.width);
        const int h = PlayerPrefs::GetInt(kHeightKey, defaults.height);
        // A damaged or edited size gives the default, not a tiny window.
        if (w >= kMinWidth && h >= kMinHeight && w <= 16384 && h <= 16384)
        {
            p.width = w;
            p.height = h;
        }
    }
    if (PlayerPrefs::HasKey(kXKey) && PlayerPrefs::HasKey(kYKey))
    {
        const int x = PlayerPrefs::GetInt(kXKey);
        const int y = PlayerPrefs::GetInt(kYKey);
        if (OnSomeDisplay(x, y, p.width, p.height))
        {
            p.positioned = true;
            p.x = x;
            p.y = y;
        }
    }
    p.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, defaults.fullscreen ? 1 : 0) == 1;
    return p;
}

void WindowPlacement::Save(SDL_Window* window, bool fullscreen)
{
    if (!window)
        return;
    PlayerPrefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
    // In full screen the window's own size is the display's: keep the
    // windowed place the player chose.
    if (fullscreen)
        return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &x, &y);
    PlayerPrefs::SetInt(kWidthKey, std::max(w, kMinWidth));
    PlayerPrefs::SetInt(kHeightKey, std::max(h, kMinHeight));
    PlayerPrefs::SetInt(kXKey, x);
    PlayerPrefs::SetInt(kYKey, y);
}

}  // namespace engine
