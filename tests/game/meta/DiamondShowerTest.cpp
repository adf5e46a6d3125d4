// The diamond shower on the real menu: the reward taken 8 h 1 s after the
// last one, flown in and paid in full; the amount spread over the 15 slots;
// the diamond counter's button held while it runs.
#include <cstdio>
#include <vector>

#include "RewardScene.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreensDump.h"

namespace
{
using namespace reward_test;

// Follows a diamond payout from the tap on the reward button, or from a direct TriggerDiamonds
// call, to the saved balance. The amount is split over slots, and the balance rises as each slot
// lands, so the tests step frame by frame and compare the balance before and after. The announced
// gain is read from the screen and must equal the total paid, even when the player leaves the menu
// halfway. The harness has to be opened first, as the shower is looked up in its scene.
TEST_F(RewardScene, ADueRewardFliesInAndRaisesTheSavedBalanceByTheAmountShown)
{
    // Taken before Open because the saved time must lie in the past of the running clock used
    // here. One second beyond the interval makes the reward due without relying on the exact edge.
    const Ticks start = platform::DeviceClock::UtcNow();
    Open({Iso(start - kInterval - TicksPerSecond), 75}, false);
    harness_->RunSeconds(1.0f);
    ASSERT_EQ(R()["due"], true);
    ASSERT_EQ(R()["text"], "Ready!");
    const auto shakeBefore = engine::GameObject::Find("RewardButton");
    ASSERT_NE(shakeBefore, nullptr);

    Tap("RewardButton");
    const int amount = GainShown();
    EXPECT_GE(amount, Reward().DiamondsToGive.Min);
    EXPECT_LE(amount, Reward().DiamondsToGive.Max);
    EXPECT_TRUE(Active("RewardBlackOut"));
    EXPECT_EQ(R()["activeDiamonds"], 30);
    // The wait starts again from the moment of taking it.
    platform::Ticks saved = 0;
    ASSERT_TRUE(platform::DateTimeText::ParseUtc(R()["lastRewardTime"], saved));
    EXPECT_LE(platform::DeviceClock::UtcNow() - saved, TicksPerSecond / 10);
    EXPECT_EQ(R()["text"], "8:00:00");
    EXPECT_EQ(R()["due"], false);
    // Fractions of a second are cut off, so a single frame already takes the text from 8:00:00 to
    // 7:59:59.
    Step(1);
    EXPECT_EQ(R()["text"], "7:59:59");
    // The second tap finds nothing due.
    Tap("RewardButton");
    // An unchanged gain shows that the second tap started no new payout.
    EXPECT_EQ(GainShown(), amount);

    // The counter grows in steps as the images land, never past the amount.
    std::vector<int> balances{game::SharedData::Diamonds()};
    bool midFlightSeen = false;
    for (int frame = 0; frame < 300 && Shower().showerRunning(); ++frame)
    {
        Step(1);
        if (game::SharedData::Diamonds() != balances.back())
            balances.push_back(game::SharedData::Diamonds());
        const int flying = R()["activeDiamonds"];
        if (!midFlightSeen && flying > 5 && flying < 25)
        {
            midFlightSeen = true;
            EXPECT_TRUE(harness_->Screenshot((dir_ / "shower-mid.png").string()));
        }
    }
    ASSERT_FALSE(Shower().showerRunning()) << "the shower never ended";
    EXPECT_TRUE(midFlightSeen);
    EXPECT_TRUE(harness_->Screenshot((dir_ / "shower-end.png").string()));
    // The starting balance plus 15 rises. This needs at least one diamond in each slot and no two
    // slots landing in the same frame.
    EXPECT_EQ(balances.size(), 16u) << "one step per payout slot";
    EXPECT_EQ(game::SharedData::Diamonds(), 75 + amount);
    EXPECT_EQ(engine::GameObject::Find("GemCounter")->GetComponent<engine::Text>()->text(),
              std::to_string(75 + amount));
    EXPECT_FALSE(Active("RewardBlackOut"));
    EXPECT_FALSE(Active("RewardDiamond"));
    EXPECT_EQ(R()["activeDiamonds"], 0);
    for (int slot : Shower().IncrementBy) EXPECT_EQ(slot, 0);
    // Counting down from the moment it was taken.
    harness_->RunSeconds(1.0f);
    // Computed from the saved time with the same cutting off of fractions. With 28795 seconds
    // left, the remainder by 60 is 55 and the text is 7:59:55. The fixed 7:59 holds as long as
    // less than a minute has passed.
    const long long left = (kInterval - (platform::DeviceClock::UtcNow() - saved)) / TicksPerSecond;
    char expected[16];
    std::snprintf(expected, sizeof expected, "7:59:%02lld", left % 60);
    EXPECT_EQ(R()["text"], expected);
    EXPECT_LT(left, kInterval / TicksPerSecond - 1);
}

// Each slot gets the whole quotient and the first slots take one more until the remainder is used
// up: 40 is 15 times 2 with 10 left, so ten slots hold 3 and five hold 2. With 7 the last eight
// slots are empty and cause no visible rise.
TEST_F(RewardScene, TheAmountIsSpreadOverTheSlotsAndPaidInFull)
{
    struct Case
    {
        int amount;
        std::vector<int> slots;
        int steps;  // visible rises of the counter
    };
    const Case cases[] = {
        {7, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 7},
        {40, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2}, 15},
        {75, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 15},
    };
    // The last reward is set to now, so nothing is due and only the direct calls below change the
    // balance.
    Open({Iso(kNow)}, true);
    int balance = game::SharedData::Diamonds();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        Shower().TriggerDiamonds(c.amount);
        EXPECT_EQ(std::vector<int>(Shower().IncrementBy.begin(), Shower().IncrementBy.end()),
                  c.slots);
        EXPECT_EQ(GainShown(), c.amount);
        int steps = 0;
        for (int frame = 0; frame < 300 && Shower().showerRunning(); ++frame)
        {
            const int before = game::SharedData::Diamonds();
            Step(1);
            steps += game::SharedData::Diamonds() != before ? 1 : 0;
        }
        ASSERT_FALSE(Shower().showerRunning());
        EXPECT_EQ(game::SharedData::Diamonds(), balance + c.amount);
        EXPECT_EQ(steps, c.steps);
        // The cases share one balance, which goes 75, 82, 122, 197.
        balance += c.amount;
    }
}

TEST_F(RewardScene, TheCountersButtonIsHeldDuringTheShowerAndLeadsToTheShopAfter)
{
    Open({Iso(kNow - kInterval)}, true);
    engine::Button* counter = engine::GameObject::Find("GemCount")->GetComponent<engine::Button>();
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(counter->interactable());
    Tap("RewardButton");
    ASSERT_TRUE(Shower().showerRunning());
    EXPECT_FALSE(counter->interactable());
    Tap("GemCount");
    // Gives a panel change time to happen, so a tap that wrongly got through would show.
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(game::DumpScreens()["activePanel"], "Main_menu_panel");
    ASSERT_TRUE(RunUntilShowerEnds());
    EXPECT_TRUE(counter->interactable());
    Tap("GemCount");
    harness_->RunSeconds(0.6f);
    EXPECT_EQ(game::DumpScreens()["activePanel"], "Shop_panel");
}

TEST_F(RewardScene, LeavingTheMenuInTheMiddleOfAShowerStillPaysItAll)
{
    Open({Iso(kNow - kInterval)}, true);
    game::GameManager::is_in_tutorial = true;  // no dark cover: Play can be tapped
    Tap("RewardButton");
    const int amount = GainShown();
    harness_->RunSeconds(0.9f);
    // Without this the shower might have finished by itself, and the test would say nothing about
    // leaving early.
    ASSERT_TRUE(Shower().showerRunning());
    // Play does nothing in tutorial mode, so the flag has to be cleared before the tap.
    game::GameManager::is_in_tutorial = false;
    Tap("PlayButton");
    harness_->RunSeconds(1.0f);
    EXPECT_FALSE(Shower().showerRunning());
    EXPECT_EQ(game::SharedData::Diamonds(), 75 + amount);
}

}  // namespace
