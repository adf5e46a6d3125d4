/*
 * Works out client rectangles from a display's usable area, which has to hold the window's frame
 * as well. First and Restore both limit the size to the room left inside the borders; First then
 * centres the frame, while Restore shifts the saved place through MoveInside. DisplayOf gives the
 * index of the display whose area applies.
 */
#include "engine/app/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// The client size the area leaves once the frame is taken off.
int RoomW(const WindowFit::Rect& usable, const WindowFit::Borders& b)
{
    // At least 1, so an area thinner than the borders still gives a positive size.
    return std::max(1, usable.w - b.left - b.right);
}
int RoomH(const WindowFit::Rect& usable, const WindowFit::Borders& b)
{
    return std::max(1, usable.h - b.top - b.bottom);
}

// Moves a client area so that its frame lies on the usable area (its
// top-left corner first, should it be larger).
WindowFit::Rect MoveInside(WindowFit::Rect r, const WindowFit::Rect& usable,
                           const WindowFit::Borders& b)
{
    const int right = usable.x + usable.w - b.right - r.w;
    const int bottom = usable.y + usable.h - b.bottom - r.h;
    // The left limit is applied last, so it wins when both cannot hold. Without borders, a 400
    // wide client at x 1800 on a 1920 wide area moves to 1520.
    r.x = std::max(std::min(r.x, right), usable.x + b.left);
    r.y = std::max(std::min(r.y, bottom), usable.y + b.top);
    return r;
}

int Overlap(const WindowFit::Rect& a, const WindowFit::Rect& d)
{
    const int w = std::min(a.x + a.w, d.x + d.w) - std::max(a.x, d.x);
    const int h = std::min(a.y + a.h, d.y + d.h) - std::max(a.y, d.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

WindowFit::Rect WindowFit::First(int w, int h, const Rect& usable, const Borders& b)
{
    const int roomW = RoomW(usable, b);
    const int roomH = RoomH(usable, b);
    // The 1.0 keeps a small window from being enlarged. Asking for 1000 x 500 with room for 500 x
    // 500 gives 0.5, so 500 x 250. Both w and h must be above zero.
    const double scale =
        std::min({1.0, static_cast<double>(roomW) / w, static_cast<double>(roomH) / h});
    Rect r;
    r.w = std::max(1, static_cast<int>(std::floor(w * scale)));
    r.h = std::max(1, static_cast<int>(std::floor(h * scale)));
    // The frame centred on the area.
    r.x = usable.x + (usable.w - (r.w + b.left + b.right)) / 2 + b.left;
    r.y = usable.y + (usable.h - (r.h + b.top + b.bottom)) / 2 + b.top;
    return r;
}

WindowFit::Rect WindowFit::Restore(const Rect& saved, const Rect& usable, const Borders& b)
{
    Rect r = saved;
    // The size is cut before the move, because MoveInside derives its right and bottom limits from
    // it.
    r.w = std::min(r.w, RoomW(usable, b));
    r.h = std::min(r.h, RoomH(usable, b));
    return MoveInside(r, usable, b);
}

int WindowFit::DisplayOf(const Rect& client, const std::vector<Rect>& displays)
{
    const int cx = client.x + client.w / 2;
    const int cy = client.y + client.h / 2;
    for (std::size_t i = 0; i < displays.size(); ++i)
    {
        const Rect& d = displays[i];
        // Right and bottom edges are exclusive, so a centre on the seam of two adjoining displays
        // belongs to one.
        if (cx >= d.x && cx < d.x + d.w && cy >= d.y && cy < d.y + d.h)
            return static_cast<int>(i);
    }
    int best = 0;
    int most = 0;
    for (std::size_t i = 0; i < displays.size(); ++i)
    {
        const int o = Overlap(client, displays[i]);
        // A tie keeps the earlier display. With no overlap, or an empty list, the result is 0, so
        // callers must check for an empty list before indexing.
        if (o > most)
        {
            most = o;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine
