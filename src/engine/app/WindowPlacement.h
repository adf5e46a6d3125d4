#pragma once
// The desktop window's size, position and full-screen flag, kept in the saved
// data so the game opens where the player left it. A remembered place that no
// display shows any more (a monitor unplugged) falls back to a centred window.
#include <string_view>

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
};

}  // namespace engine
