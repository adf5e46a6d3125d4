#pragma once
// The desktop window's own icon, from a PNG of the game's data, so that the
// window manager's task list and title bar show the game's picture instead
// of a generic one. The art is large; the icon is a box-filtered copy of
// kSize pixels a side (a window manager scales it further as it likes).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine
{

class WindowIcon
{
public:
    static constexpr int kSize = 64;

    // `rgba` (`width` x `height`, rows top-down) averaged down to at most
    // kSize a side, keeping the shape; a smaller picture is kept as it is.
    static std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width,
                                            int height, int& outWidth, int& outHeight);
    // Sets the icon of `window` from the PNG at `path`. False, with a log
    // line, when the file cannot be read: the window keeps the default icon.
    static bool Set(SDL_Window* window, const std::string& path);
};

}  // namespace engine
