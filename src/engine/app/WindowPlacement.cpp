/*
 * Keeps a window's size, place and full-screen state in PlayerPrefs and puts the window back from
 * them. Load accepts stored values that pass its checks, Target turns them into a client rectangle
 * through WindowFit, and Settle applies that rectangle to the window. Settle needs the frame's
 * borders, so it returns false until they are known and is meant to be called again, or with force
 * to stop waiting. Save writes the window's present state for the next Load.
 */
#include "engine/app/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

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
        // Both overlaps must be on the same display. An 800 wide window at x -750 shows 50 columns
        // on a display starting at 0, too few to count.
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
    // Width and height count only as a pair; otherwise both defaults stay.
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
        // Tested with the size settled above, so the size has to be read first. A refused place
        // leaves the default one.
        if (OnSomeDisplay(x, y, p.width, p.height))
        {
            p.positioned = true;
            p.x = x;
            p.y = y;
        }
    }
    // A stored value other than 1 means windowed.
    p.fullscreen = PlayerPrefs::GetInt(kFullscreenKey, defaults.fullscreen ? 1 : 0) == 1;
    return p;
}

namespace
{
WindowFit::Rect FromSdl(const SDL_Rect& r)
{
    return {r.x, r.y, r.w, r.h};
}
}  // namespace

WindowFit::Rect WindowPlacement::Target(const WindowFit::Borders& borders) const
{
    std::vector<WindowFit::Rect> bounds;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i)
    {
        SDL_Rect r{};
        // The rectangle is added even if this call fails, left empty, so that positions in bounds
        // stay equal to SDL's display indices.
        SDL_GetDisplayBounds(i, &r);
        bounds.push_back(FromSdl(r));
    }
    const WindowFit::Rect saved{x, y, width, height};
    const int index = positioned ? WindowFit::DisplayOf(saved, bounds) : 0;
    SDL_Rect usable{};
    // Usable bounds leave out space the desktop reserves, such as a taskbar. Failing those, the
    // display's full bounds serve; the empty check must precede the indexing, as index is 0 even
    // with no displays.
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    {
        if (bounds.empty())
            return saved;  // no display known: as asked
        usable = SDL_Rect{
            bounds[static_cast<std::size_t>(index)].x, bounds[static_cast<std::size_t>(index)].y,
            bounds[static_cast<std::size_t>(index)].w, bounds[static_cast<std::size_t>(index)].h};
    }
    if (positioned)
        return WindowFit::Restore(saved, FromSdl(usable), borders);
    return WindowFit::First(width, height, FromSdl(usable), borders);
}

bool WindowPlacement::Settle(SDL_Window* window, bool force) const
{
    // Full screen has no place to restore, so true ends the caller's wait.
    if (!window || fullscreen)
        return true;
    WindowFit::Borders b;
    // Borders that are all zero count as not framed yet, even if SDL reports success. A window
    // without decorations therefore settles only with force, using zero borders.
    const bool framed =
        SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) == 0 &&
        (b.top > 0 || b.left > 0 || b.bottom > 0 || b.right > 0);
    if (!framed && !force)
        return false;
    if (!framed)
        b = {};
    const WindowFit::Rect want = Target(b);
    int w = 0, h = 0, px = 0, py = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &px, &py);
    // SDL is asked only for what differs, so a window already in place is left untouched.
    if (w != want.w || h != want.h)
        SDL_SetWindowSize(window, want.w, want.h);
    if (px != want.x || py != want.y)
        SDL_SetWindowPosition(window, want.x, want.y);
    return true;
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
    // Raised to the minimum because Load refuses anything smaller and would fall back to the
    // default size.
    PlayerPrefs::SetInt(kWidthKey, std::max(w, kMinWidth));
    PlayerPrefs::SetInt(kHeightKey, std::max(h, kMinHeight));
    PlayerPrefs::SetInt(kXKey, x);
    PlayerPrefs::SetInt(kYKey, y);
}

}  // namespace engine
