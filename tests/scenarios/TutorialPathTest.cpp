// A new player's whole first session in the real scene: consent, the guided
// run with the hand, the spotlight from the reward to the skins button,
// over the list onto the buy button and the preview, and the second run,
// which is an ordinary one. Pictures go to tutorial-shots/.
#include <filesystem>
#include <string>

#include "TutorialScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/SharedData.h"
#include "game/tutorial/TutorialController.h"
#include "support/OutputDir.h"

namespace
{
using tutorial_test::TutorialScene;

const std::filesystem::path kShots = testsupport::OutputDir("tutorial-shots");

class TutorialPath : public TutorialScene
{
protected:
    // The ASSERT here leaves only this helper: a failed picture marks the test as failed, but the
    // session plays on. The directory is created on each call, which does nothing when it already
    // exists.
    void Shot(const std::string& name)
    {
        std::filesystem::create_directories(kShots);
        const std::string path = (kShots / (name + ".png")).string();
        ASSERT_TRUE(harness_->Screenshot(path)) << path;
    }
};

// One process runs through all the steps, and each step starts from the state the one before it
// left, so their order can't be changed.
TEST_F(TutorialPath, FirstSessionFromConsentToTheSecondRun)
{
    Start();
    AgreeIntoGuidedRun();
    EXPECT_TRUE(game::GameManager::is_in_tutorial);
    EXPECT_EQ(Tut()["mode"], true);
    EXPECT_EQ(Tut()["step"], 0);
    ASSERT_NE(game::Harness::FindActive("TutorialHand"), nullptr);
    Shot("01_hand_start");
    harness_->RunSeconds(1.35f);  // into the drag of the hand's loop
    Shot("02_hand_mid_drag");

    LandUntil(1);
    EXPECT_EQ(game::Harness::FindActive("TutorialHand"), nullptr) << "the first touch hides it";
    EXPECT_EQ(Tut()["step"], 1);
    Shot("03_first_guided_landing");
    LandUntil(6);
    // Waits until the bot could jump again, so the mode is read after the sixth landing has played
    // out and not in the middle of it.
    ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f));
    EXPECT_EQ(Tut()["mode"], false) << "the hand-guided part ends at six";
    FallToMenu();
    // Has to come straight after FallToMenu, which returns as soon as the state is Menu; any
    // frames run in between would eat into the delay.
    EXPECT_EQ(Tut()["overlayVisible"], false) << "shown only 0.95 s after the pan starts";
    ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
    EXPECT_EQ(Spot(), "REWARD");
    EXPECT_EQ(Tut()["can"], true);
    EXPECT_EQ(game::SharedData::BestScore(), 0) << "the guided run records no best score";
    harness_->RunSeconds(0.5f);
    Shot("04_spotlight_on_reward");

    // Read before the tap, because the shower starts paying within the next frames and the
    // difference would come out below 75.
    const int before = game::SharedData::Diamonds();
    ASSERT_TRUE(WaitTappable("RewardButton"));
    Tap("RewardButton");
    harness_->Step(3);
    EXPECT_TRUE(game::DumpState()["reward"]["showerRunning"].get<bool>());
    EXPECT_EQ(game::Harness::FindActive("RewardBlackOut"), nullptr) << "no dark backdrop";
    ASSERT_TRUE(WaitSpot("STORE", 4.0f)) << Spot();
    harness_->RunSeconds(2.0f);  // the shower pays in steps
    EXPECT_EQ(game::SharedData::Diamonds(), before + 75) << "the tutorial's reward";
    Shot("05_spotlight_on_skins_button");

    Tap("SkinsButton");
    ASSERT_TRUE(WaitSpot("STORE_BIG")) << Spot();
    Shot("06_spotlight_on_list");
    // Nothing is tapped between STORE_BIG and BUY: the routine started by the skins button picks
    // the skin and moves the spotlight by itself.
    ASSERT_TRUE(WaitSpot("BUY", 4.0f)) << Spot();
    EXPECT_EQ(game::DumpState()["skins"]["selected"], "cat_02") << "the tutorial's skin picked";
    Shot("07_spotlight_on_buy");
    // With the reward in, this is before + 75, so paying 100 leaves before - 25.
    const int diamondsBeforeBuy = game::SharedData::Diamonds();
    Tap("BuyButton");
    ASSERT_EQ(Spot(), "PREVIEW");
    EXPECT_EQ(Tut()["can"], false);
    harness_->Step(2);
    EXPECT_FALSE(game::SharedData::ShowTutorial()) << "saved as finished";
    EXPECT_EQ(game::SharedData::Diamonds(), diamondsBeforeBuy - 100);
    Shot("08_spotlight_on_preview");

    Tap("CharacterPreview");
    ASSERT_TRUE(WaitState("Running")) << State() << " " << Panel();
    // The run can already be going while the spotlight still fades, so its end is awaited
    // separately before the tutorial flag is checked.
    ASSERT_TRUE(harness_->RunUntil([] { return Spot() == "NOTHING"; }, 2.0f)) << Spot();
    EXPECT_FALSE(game::GameManager::is_in_tutorial);
    Shot("09_second_run");
    LandUntil(2);
    // Kept while the run is still on, since Score() reads the current player and gives 0 when
    // there is none.
    const int bestOfSecondRun = Score();
    ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 8.0f));
    // FallToMenu can't be used here: it expects the menu right after the fall, while this run
    // first stops at the continue offer, which has to be declined.
    ASSERT_EQ(bot_.Miss(*harness_), game::AutoplayBot::Outcome::Fell);
    ASSERT_TRUE(WaitTappable("ContinueDeclineButton")) << "an ordinary run offers a continue";
    Tap("ContinueDeclineButton");
    ASSERT_TRUE(WaitState("Menu")) << State();
    EXPECT_GT(game::SharedData::BestScore(), 0) << "ended through the ordinary finish";
    EXPECT_EQ(game::SharedData::BestScore(), bestOfSecondRun);
}

}  // namespace
