#pragma once
// Per column of a texture, where its see-through parts end: a landscape
// layer's skyline is uneven, so what it hides and where it starts showing
// anything differ from column to column. Rows are texture pixels, top-down.
#include <cstdint>
#include <vector>

namespace engine
{

struct ColumnProfile
{
    // The first row from which the column is opaque down to the bottom
    // (the height when its bottom texel is not).
    std::vector<std::int16_t> opaqueFrom;
    // How many rows at the column's top are fully transparent.
    std::vector<std::int16_t> clearTo;

    int width() const { return static_cast<int>(opaqueFrom.size()); }

    // Makes room for `width` columns, so that measuring later allocates
    // nothing (a texture first drawn in play is measured in a steady frame).
    void Reserve(int width);

    // From RGBA pixels, rows top-down; empty for a texture too tall to
    // describe in 16 bits (then nothing is known of its columns).
    void Measure(const std::uint8_t* rgba, int width, int height);
};

}  // namespace engine
