#pragma once
// The size of the drawing surface in pixels and its density. The Display
// keeps these current (on open and on every resize); without a display they
// stay at the reference screen, 720 x 1280, so UI layout works in tests.
// The safe area is the part of it clear of notches and rounded corners: the
// world is drawn on the whole surface, the UI inside the safe area.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine
{

class Screen
{
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static float dpi() { return dpi_; }
    // Pixels, origin bottom-left; the whole surface unless a safe area was given.
    static Rect safeArea() { return safeArea_; }
    // A new resolution makes the whole surface safe until told otherwise.
    static void SetResolution(int w, int h)
    {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
        safeArea_ = {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    }
    // Kept inside the surface; an area with no width or height left is the
    // whole surface (insets that cannot be right).
    static void SetSafeArea(Rect area)
    {
        const float w = static_cast<float>(width_), h = static_cast<float>(height_);
        const float x0 = Mathf::Clamp(area.xMin(), 0.0f, w),
                    x1 = Mathf::Clamp(area.xMax(), 0.0f, w);
        const float y0 = Mathf::Clamp(area.yMin(), 0.0f, h),
                    y1 = Mathf::Clamp(area.yMax(), 0.0f, h);
        safeArea_ = x1 - x0 >= 1.0f && y1 - y0 >= 1.0f ? Rect::MinMax(x0, y0, x1, y1)
                                                       : Rect{0.0f, 0.0f, w, h};
    }
    static void SetDpi(float value) { dpi_ = value; }
    static constexpr int referenceWidth = 720;
    static constexpr int referenceHeight = 1280;

private:
    static inline int width_ = referenceWidth;
    static inline int height_ = referenceHeight;
    static inline float dpi_ = 160.0f;
    static inline Rect safeArea_{0.0f, 0.0f, static_cast<float>(referenceWidth),
                                 static_cast<float>(referenceHeight)};
};

}  // namespace engine
