/*
 * Keeps ignored layer pairs as one bit row per layer, writing each pair into both rows so that
 * argument order never matters.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine
{

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore)
{
    if (!Valid(a) || !Valid(b))
        return;
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore)
    {
        // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5.
        ignored_[a] |= bitB;
        ignored_[b] |= bitA;
    }
    else
    {
        ignored_[a] &= ~bitB;
        ignored_[b] &= ~bitA;
    }
}

bool LayerCollisionMatrix::Ignores(int a, int b) const
{
    return Valid(a) && Valid(b) && (ignored_[a] & (1u << b)) != 0;
}

void LayerCollisionMatrix::Clear()
{
    for (auto& row : ignored_) row = 0;
}

}  // namespace engine
