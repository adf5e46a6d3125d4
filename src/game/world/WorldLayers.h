#pragma once
// Physics layers of the course. The cat keeps the default layer; the lose
// area meets only that layer, so nothing but the cat can fail a run.
namespace game
{

struct WorldLayers
{
    static constexpr int Default = 0;
    static constexpr int LoseArea = 9;
    static constexpr int World = 10;  // poles, platforms, items, signs
};

}  // namespace game
