// The price table keeps the promises its curve was made for.
#include <gtest/gtest.h>

#include "game/core/SharedData.h"
#include "game/meta/SkinPrices.h"

namespace
{
using game::SkinPrices;

TEST(SkinPrices, TheFirstIsFreeTheTutorialsPurchaseIsCoveredAndPricesNeverDrop)
{
    ASSERT_EQ(static_cast<int>(SkinPrices::Price.size()), game::SharedData::TotalCharachters);
    EXPECT_EQ(SkinPrices::For(1), 0) << "cat_01 is always owned";
    // A new player's 75 and the tutorial's reward of 75 buy the second skin.
    EXPECT_LE(SkinPrices::For(2), game::SharedData::DefaultDiamonds + 75);
    int total = 0;
    for (int n = 2; n <= 42; ++n)
    {
        SCOPED_TRACE(n);
        EXPECT_GE(SkinPrices::For(n), SkinPrices::For(n - 1));
        // Every next skin looks reachable from the one before.
        if (n > 2)
        {
            EXPECT_LE(SkinPrices::For(n), SkinPrices::For(n - 1) * 11 / 10 + 10);
        }
        EXPECT_EQ(SkinPrices::For(n) % 5, 0) << "round numbers read at a glance";
        total += SkinPrices::For(n);
    }
    EXPECT_EQ(total, 18810);
    EXPECT_GE(SkinPrices::For(42), 10 * SkinPrices::For(2)) << "the rare ones are dear";
    EXPECT_EQ(SkinPrices::For(0), 0);
    EXPECT_EQ(SkinPrices::For(43), 0);
}

}  // namespace
