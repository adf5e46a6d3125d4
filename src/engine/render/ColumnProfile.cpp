#include "engine/render/ColumnProfile.h"

#include <cstddef>
#include <limits>

namespace engine
{

void ColumnProfile::Reserve(int width)
{
    if (width <= 0)
        return;
    opaqueFrom.reserve(static_cast<std::size_t>(width));
    clearTo.reserve(static_cast<std::size_t>(width));
}

void ColumnProfile::Measure(const std::uint8_t* rgba, int width, int height)
{
    opaqueFrom.clear();
    clearTo.clear();
    if (!rgba || width <= 0 || height <= 0 || height > std::numeric_limits<std::int16_t>::max())
        return;
    opaqueFrom.assign(static_cast<std::size_t>(width), static_cast<std::int16_t>(height));
    clearTo.assign(static_cast<std::size_t>(width), static_cast<std::int16_t>(height));
    const std::size_t pitch = static_cast<std::size_t>(width) * 4;
    // Whole rows, bottom up, as the pixels lie in memory; a column stays
    // opaque from the row below while each row up is opaque too.
    for (int y = height - 1; y >= 0; --y)
    {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (opaqueFrom[x] == y + 1 && row[x * 4 + 3] == 255)
                opaqueFrom[x] = static_cast<std::int16_t>(y);
    }
    for (int y = height - 1; y >= 0; --y)
    {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 0)
                clearTo[x] = static_cast<std::int16_t>(y);
    }
}

}  // namespace engine
