#pragma once
// The desktop window's size, position and full-screen flag, kept in the saved
// data so the game opens where the player left it. A remembered place that no
// display shows any more (a monitor unplugged) falls back to a centred window.
//
// The place saved is the client area's (what SDL reports). A window manager
// puts its frame where a new window asks to be, so the client area would come
// back lower by the title bar on every launch: once the window is framed,
// Settle moves the client area itself to the saved place, and fits the
// window, frame and all, to the usable part of the display it is on.
#include <string_view>

#include "engine/app/WindowFit.h"

struct SDL_Window;

namespace engine
{

struct WindowPlacement
{
    static constexpr std::string_view kWidthKey = "WindowWidth";
    static constexpr std::string_view kHeightKey = "WindowHeight";
    static constexpr std::string_view kXKey = "WindowX";
    static constexpr std::string_view kYKey = "WindowY";
    static constexpr std::string_view kFullscreenKey = "WindowFullscreen";
    // Smaller windows cannot show the menu's texts.
    static constexpr int kMinWidth = 270;
    static constexpr int kMinHeight = 480;

    int width = 540;
    int height = 960;
    bool positioned = false;  // false: centred
    int x = 0;
    int y = 0;
    bool fullscreen = false;

    // The saved placement, or `defaults` for what is not saved or not usable.
    static WindowPlacement Load(const WindowPlacement& defaults);
    // Reads the window's placement (its size before full screen) and saves it.
    static void Save(SDL_Window* window, bool fullscreen);
    // Whether a window at this place would be at least partly on a display.
    static bool OnSomeDisplay(int x, int y, int width, int height);

    // The client area to open at, with the frame `borders` around it: the
    // saved place fitted to the display it is on, or the first window's
    // size fitted to the first display and centred.
    WindowFit::Rect Target(const WindowFit::Borders& borders) const;
    // Once the window manager has framed `window` (its frame's size is
    // known), or when `force` (no frame will come), puts the client area at
    // Target. True when done; false: ask again next frame.
    bool Settle(SDL_Window* window, bool force) const;
};

}  // namespace engine
