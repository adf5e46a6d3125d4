#pragma once
// Where the desktop window's client area goes on a display, with the window
// manager's frame (title bar, borders) around it. Plain arithmetic on
// rectangles, so every case is testable without a screen.
#include <vector>

namespace engine
{

class WindowFit
{
public:
    struct Rect
    {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const Rect&) const = default;
    };
    // The frame's thickness on each side of the client area.
    struct Borders
    {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };

    // The first window: `w` x `h` where it fits the usable area with its
    // frame, else scaled down to fit keeping its shape; centred.
    static Rect First(int w, int h, const Rect& usable, const Borders& b);
    // A saved client area: restored as it was where it fits with its frame;
    // a size that does not fit is cut to the area, and a place that does not
    // is moved just enough for the whole frame to be on the area.
    static Rect Restore(const Rect& saved, const Rect& usable, const Borders& b);
    // The display a client area is on: the one that holds its centre, else
    // the one it overlaps most, else the first.
    static int DisplayOf(const Rect& client, const std::vector<Rect>& displays);
};

}  // namespace engine
