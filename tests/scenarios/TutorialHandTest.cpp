// The guided run's hand shows the real gesture: a new player who copies it
// (read from the state dump, as a play script would) sees the arc the hand
// showed and lands on the next pole. Then the tour to the guided purchase,
// each step pictured, in two languages: tutorial-shots/<language>/.
#include <filesystem>
#include <string>
#include <vector>

#include "TutorialScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "support/OutputDir.h"

namespace
{
using engine::Vector2;
using engine::Vector3;
using tutorial_test::TutorialScene;

const std::filesystem::path kShots = testsupport::OutputDir("tutorial-shots");

// One loop of the hand as the dump shows it: where the finger went down,
// where it was last before it lifted, and the arc drawn at that moment.
struct HandPath
{
    Vector2 press{};
    Vector2 release{};
    std::vector<Vector3> arc;
};

std::vector<Vector3> DrawnArc()
{
    std::vector<Vector3> points;
    const game::Cat* cat = game::GameManager::Cat();
    const engine::LineRenderer* line =
        cat && cat->Slingshot() ? cat->Slingshot()->lineRenderer.Get() : nullptr;
    if (line)
        for (int i = 0; i < line->positionCount(); ++i) points.push_back(line->GetPosition(i));
    return points;
}

Vector2 HandAt(const nlohmann::json& hand)
{
    return {hand["x"].get<float>(), hand["y"].get<float>()};
}

class TutorialHandPath : public TutorialScene, public ::testing::WithParamInterface<const char*>
{
protected:
    void StartIn(const std::string& language)
    {
        game::HarnessOptions options;
        options.language = language;
        options.ads = platform::AdFillMode::NoFill;
        Launch(options);
    }
    void Shot(const std::string& name)
    {
        const auto dir = kShots / GetParam();
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(harness_->Screenshot((dir / (name + ".png")).string()));
    }
    // Follows the finger from a lift through one press to the next lift.
    bool ReadOneLoop(HandPath& path)
    {
        const auto hand = [] { return Tut()["hand"]; };
        if (!harness_->RunUntil([&] { return hand()["visible"] && !hand()["pressed"]; }, 5.0f))
            return false;
        if (!harness_->RunUntil([&] { return hand()["pressed"].get<bool>(); }, 5.0f))
            return false;
        path.press = HandAt(hand());
        while (hand()["pressed"].get<bool>())
        {
            path.release = HandAt(hand());
            path.arc = DrawnArc();
            harness_->Step(1);
        }
        return true;
    }
    static std::string CaptionOf(const char* object)
    {
        engine::GameObject* strip = game::Harness::FindActive(object);
        engine::Transform* text = strip ? strip->transform().Find("Text") : nullptr;
        return text ? text->gameObject().GetComponent<engine::Text>()->text() : "";
    }
};

TEST_P(TutorialHandPath, CopyingTheHandLandsAndTheTourReachesTheGuidedPurchase)
{
    const std::string language = GetParam();
    const nlohmann::json table = screens_real::Table(language);
    StartIn(language);
    AgreeIntoGuidedRun();
    HandPath path;
    ASSERT_TRUE(ReadOneLoop(path)) << Tut().dump();
    EXPECT_EQ(CaptionOf("TutorialCaption"), table["Tutorial/DragToAim"]);
    // The drag that lengthens the pull: up (and the pull measured from the
    // pivot below-left of the press), never down-left.
    EXPECT_GT(path.release.y - path.press.y, 20.0f) << "the finger slides up";
    ASSERT_GT(path.arc.size(), 5u) << "an arc is drawn while the finger holds";
    Shot("1_hand_and_caption");

    // The player does what the finger did.
    harness_->Down(path.press);
    harness_->Step(1);
    EXPECT_FALSE(Shown("TutorialHand")) << "the aim hides the hand";
    for (int i = 1; i <= 8; ++i)
    {
        harness_->Move(Vector2::Lerp(path.press, path.release, i / 8.0f));
        harness_->Step(1);
    }
    harness_->Step(12);  // held: the fire lag and the smoothing see only the end
    const std::vector<Vector3> arc = DrawnArc();
    ASSERT_EQ(arc.size(), path.arc.size()) << "the arc the hand showed";
    for (std::size_t i = 0; i < arc.size(); ++i)
    {
        EXPECT_NEAR(arc[i].x, path.arc[i].x, 0.01f) << i;
        EXPECT_NEAR(arc[i].y, path.arc[i].y, 0.01f) << i;
    }
    Shot("2_player_copies_the_hand");
    harness_->Up();
    ASSERT_TRUE(harness_->RunUntil([] { return Jumps() == 1; }, 4.0f))
        << "copying the hand lands on the next pole";
    ASSERT_TRUE(harness_->RunUntil([] { return game::AutoplayBot::ReadyToJump(); }, 4.0f));
    EXPECT_FALSE(Shown("TutorialHand")) << "not shown again at once after a landing";

    FallToMenu();
    ASSERT_TRUE(harness_->RunUntil([] { return Tut()["overlayVisible"] == true; }, 3.0f));
    ASSERT_EQ(Spot(), "REWARD");
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(CaptionOf("SpotlightCaption"), table["Tutorial/Reward"]);
    Shot("3_spotlight_on_the_reward");
    ASSERT_TRUE(WaitTappable("RewardButton"));
    Tap("RewardButton");
    harness_->RunSeconds(0.6f);
    EXPECT_TRUE(Shown("RewardGainText"));
    Shot("4_reward_gain_over_the_layer");
    ASSERT_TRUE(WaitSpot("STORE", 4.0f)) << Spot();
    harness_->RunSeconds(2.0f);
    EXPECT_EQ(CaptionOf("SpotlightCaption"), table["Tutorial/Skins"]);
    Shot("5_spotlight_on_the_skins_button");

    Tap("SkinsButton");
    ASSERT_TRUE(WaitSpot("BUY", 5.0f)) << Spot();
    // Waits for the tap, however long the player reads.
    harness_->RunSeconds(6.0f);
    EXPECT_EQ(Spot(), "BUY");
    EXPECT_EQ(Tut()["alpha"], 0.84f);
    EXPECT_EQ(CaptionOf("SpotlightCaption"), table["Tutorial/Buy"]);
    Shot("6_spotlight_waits_on_buy");
    Tap("BuyButton");
    ASSERT_EQ(Spot(), "PREVIEW");
    harness_->Step(2);
    EXPECT_NE(game::DumpState()["skins"]["unlocked"].dump().find("cat_02"), std::string::npos);
    EXPECT_EQ(CaptionOf("SpotlightCaption"), table["Tutorial/Play"]);
    Shot("7_spotlight_on_the_preview");
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialHandPath, ::testing::Values("en", "de"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
