#pragma once
// What each skin costs in diamonds: scene data, one entry per skin in shop
// order ("cat_01" first, always owned, so free).
//
// The curve: the first paid skin costs 100 and each next one 6.5 % more,
// rounded to 10 below 300, to 25 below 1000 and to 50 above, so the last
// costs 1250 and all 41 together 18 810. Why these numbers:
//  - a new player holds 75 diamonds and the tutorial's daily reward pays 75
//    more, so the tutorial's purchase (the second skin, 100) is always
//    affordable and leaves 50 towards the next one;
//  - the early skins (natural coats, 100 to 200) come every few sessions: a
//    rewarded video pays 50, a run picks up a diamond every three to five
//    landings, and the reward comes back every 8 hours;
//  - the steps stay small (10 to 100), so every next skin looks reachable,
//    while the fanciest coats at the end (crowns, capes, the starry coat)
//    are long-term goals worth about twelve of the first.
#include <array>

namespace game
{

struct SkinPrices
{
    static constexpr std::array<int, 42> Price = {
        0,   100, 110, 110, 120, 130, 140, 150, 160, 170, 180,  190,  200,  210,
        230, 240, 260, 270, 290, 300, 325, 350, 375, 400, 425,  450,  475,  525,
        550, 575, 625, 650, 700, 750, 800, 850, 900, 975, 1050, 1100, 1150, 1250};

    // The price of skin `skinNumber` (1 is "cat_01"); 0 out of range.
    static constexpr int For(int skinNumber)
    {
        return skinNumber >= 1 && skinNumber <= static_cast<int>(Price.size())
                   ? Price[static_cast<std::size_t>(skinNumber - 1)]
                   : 0;
    }
};

}  // namespace game
