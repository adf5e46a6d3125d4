#pragma once
// The size of the drawing surface in pixels and its density. The Display
// keeps these current (on open and on every resize); without a display they
// stay at the reference screen, 720 x 1280, so UI layout works in tests.
#include "engine/core/Math.h"

namespace engine
{

class Screen
{
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static Vector2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    static float dpi() { return dpi_; }
    static void SetResolution(int w, int h)
    {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float value) { dpi_ = value; }
    static constexpr int referenceWidth = 720;
    static constexpr int referenceHeight = 1280;

private:
    static inline int width_ = referenceWidth;
    static inline int height_ = referenceHeight;
    static inline float dpi_ = 160.0f;
};

}  // namespace engine
