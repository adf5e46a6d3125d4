// The game's own process killed while the diamond shower of the tutorial's
// reward is still flying: the reward's time is saved the moment it is
// collected, so the next start must pay what the shower had not credited
// yet, once: without it the tutorial's skin is out of reach.
#include <string>

#include "TutorialScene.h"
#include "game/core/SharedData.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/RewardDiamondsController.h"
#include "support/KilledGame.h"

namespace
{
using tutorial_test::TutorialScene;

// Frames of the shower before the kill: before any image lands, and with
// some of its portions paid.
class RewardKilledShower : public TutorialScene, public ::testing::WithParamInterface<int>
{
};

TEST_P(RewardKilledShower, TheNextStartPaysTheRestOnce)
{
    const std::string before = (dir_ / "before-reward.json").string();
    const testsupport::KilledGame first = testsupport::RunScriptAndKill(
        dir_, {"--seed", "3", "--data-dir", dir_.string()},
        "wait 3\ntap ConsentAgreeButton\nuntil Running 10\njump\nmiss\nuntil Menu 20\nwait 2\n"
        "dump " +
            before + "\ntap RewardButton\nframes " + std::to_string(GetParam()));
    ASSERT_TRUE(first.killed) << "the game ended before it was killed";
    ASSERT_TRUE(first.state["reward"]["showerRunning"].get<bool>()) << "killed after the shower";
    ASSERT_FALSE(first.state["reward"]["due"].get<bool>()) << "the reward is taken";
    const nlohmann::json atTap = testsupport::ReadWholeJson(before);
    ASSERT_FALSE(atTap.is_discarded());
    const int diamondsBefore = atTap["savedDiamonds"];
    ASSERT_LT(first.state["savedDiamonds"].get<int>(),
              diamondsBefore + game::DailyRewardController::TutorialReward)
        << "the shower had paid everything: nothing to test";

    Start(600.0);
    EXPECT_EQ(game::SharedData::Diamonds(),
              diamondsBefore + game::DailyRewardController::TutorialReward);
    harness_->Step(5);
    EXPECT_EQ(game::DumpState()["diamonds"],
              diamondsBefore + game::DailyRewardController::TutorialReward)
        << "the run's count agrees with the saved one";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::RewardDiamondsController::PendingKey));

    // Paid once: a later start adds nothing.
    Start(1200.0);
    EXPECT_EQ(game::SharedData::Diamonds(),
              diamondsBefore + game::DailyRewardController::TutorialReward);
}

INSTANTIATE_TEST_SUITE_P(Frames, RewardKilledShower, ::testing::Values(3, 50));

}  // namespace
