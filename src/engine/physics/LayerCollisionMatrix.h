#pragma once
// Which pairs of layers meet. Box2D asks it through LayerContactFilter, so a
// pair of ignored layers never makes a contact, trigger or not.
#include <cstdint>

namespace engine
{

class LayerCollisionMatrix
{
public:
    static constexpr int kLayerCount = 32;

    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    void Clear();

private:
    static bool Valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    std::uint32_t ignored_[kLayerCount] = {};
};

}  // namespace engine
