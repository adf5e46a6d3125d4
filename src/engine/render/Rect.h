/*
 * Stores one corner and a size and works out the far edges on request, so changing x or y moves
 * the whole rectangle. Negative sizes are not rejected; with one, Contains is false for every
 * point.
 */
#pragma once
// An axis-aligned rectangle: position of its bottom-left corner and size.
#include "engine/core/Math.h"

namespace engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // The edges must come in order, as swapped ones give a negative size: MinMax(2, 3, 10, 8) is 8
    // wide and 5 high.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    constexpr bool operator==(const Rect&) const = default;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges inclusive at the minimum, exclusive at the maximum.
    constexpr bool Contains(Vector2 p) const
    {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    // Strict on every side, so 0..10 and 10..15 only touch and do not overlap.
    constexpr bool Overlaps(const Rect& o) const
    {
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
};

}  // namespace engine
