// The game's own process killed while the spotlight waits on the tutorial's
// reward, before it is collected: the next start repeats the tutorial, finds
// the reward due, pays the tutorial's 75 and the guided purchase of the
// tutorial's skin goes through.
#include <string>

#include "TutorialScene.h"
#include "game/core/SharedData.h"
#include "game/meta/DailyRewardController.h"
#include "support/KilledGame.h"

namespace
{
using tutorial_test::TutorialScene;

class TutorialKilledProcess : public TutorialScene
{
};

TEST_F(TutorialKilledProcess, TheUncollectedRewardIsDueAgainAndTheGuidedPurchaseHappens)
{
    // A new installation's first session: consent, the guided run lost at
    // once, back in the menu with the spotlight on the reward.
    const testsupport::KilledGame first = testsupport::RunScriptAndKill(
        dir_, {"--seed", "3", "--data-dir", dir_.string()},
        "wait 3\ntap ConsentAgreeButton\nuntil Running 10\njump\nmiss\nuntil Menu 20\nwait 2");
    ASSERT_TRUE(first.killed) << "the game ended before it was killed";
    ASSERT_TRUE(first.state["reward"]["due"].get<bool>());
    ASSERT_EQ(first.state["tutorial"]["state"], "REWARD");
    EXPECT_TRUE(first.state["tutorial"]["overlayVisible"].get<bool>());
    const int diamonds = first.state["savedDiamonds"];
    ASSERT_LT(diamonds, 100) << "the tutorial's skin is out of reach without the reward";

    // Ten minutes later by the device's clock (the first process's frames
    // ran its clock ahead of the wall's).
    Start(600.0);
    EXPECT_TRUE(game::SharedData::ShowTutorial());
    EXPECT_EQ(game::SharedData::Diamonds(), diamonds);
    EXPECT_TRUE(game::DumpState()["reward"]["due"].get<bool>()) << "due from the start";
    ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
    LandUntil(1);  // a fall before the first landing would start the guided run again
    FallToMenu();
    ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
    ASSERT_EQ(Spot(), "REWARD");
    const int beforeReward = game::SharedData::Diamonds();
    CollectRewardToStore();
    IntoShopToBuy();
    EXPECT_EQ(game::SharedData::Diamonds() - beforeReward,
              game::DailyRewardController::TutorialReward);
    EXPECT_FALSE(game::DumpState()["reward"]["due"].get<bool>()) << "paid once";
    const int beforeBuy = game::SharedData::Diamonds();
    Tap("BuyButton");
    EXPECT_EQ(Spot(), "PREVIEW");
    harness_->Step(2);
    EXPECT_EQ(game::DumpState()["skins"]["selected"], "cat_02");
    EXPECT_NE(game::DumpState()["skins"]["unlocked"].dump().find("cat_02"), std::string::npos);
    EXPECT_EQ(game::SharedData::Diamonds(), beforeBuy - 100);
    EXPECT_FALSE(game::SharedData::ShowTutorial());

    // A later start past the tutorial waits for the regular interval again.
    Start(1200.0);
    EXPECT_FALSE(game::DumpState()["reward"]["due"].get<bool>());
}

}  // namespace
