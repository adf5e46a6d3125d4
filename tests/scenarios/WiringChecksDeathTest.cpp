// A link the scene build should have made and did not stops a test build at
// the check that needs it, with the file and line, instead of a silent guard
// that lets the game play on without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/PriceTagController.h"
#include "game/meta/SkinsController.h"
#include "game/ui/GUIController.h"
#include "game/ui/GemCount.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/PointsController.h"
#include "game/ui/SaveStatusNotice.h"
#include "game/ui/VideoUnavailableLabel.h"
#include "game/world/Spawner.h"
#include "scenarios/SeededScene.h"

namespace
{

// GoogleTest runs suites whose names end in DeathTest before the others, so keep that ending when
// renaming.
class WiringChecksDeathTest : public scenetest::SeededScene
{
};

TEST_F(WiringChecksDeathTest, ASpawnerBuiltWithoutItsLinksStopsAtItsFirstFrame)
{
    // The block runs in a child process, so the reset and the bare spawner never reach this one.
    // The test passes only if the child dies and its stderr matches the pattern; dying for another
    // reason counts as a failure.
    EXPECT_DEATH(
        {
            engine::Engine::Instance().Reset();
            engine::GameObject::Create("World").AddComponent<game::Spawner>();
            engine::Engine::Instance().Frame(1.0 / 60.0);
        },
        "Spawner\\.cpp:[0-9]+: check failed: cam");
}

TEST_F(WiringChecksDeathTest, ASpecialSignWithNoSignsContainerStopsWhereItIsPlaced)
{
    // The full scene is launched so that the spawner has its links, and the container removed
    // below is the one thing that differs.
    Launch(7);
    game::Spawner* spawner = engine::FindObjectOfType<game::Spawner>();
    ASSERT_NE(spawner, nullptr);
    // A real sign is passed, so the stop can be put down to the container and not to a null
    // argument.
    engine::GameObject& sign = engine::GameObject::Create("SpecialSign");
    EXPECT_DEATH(
        {
            spawner->SignsContainer = nullptr;
            spawner->SetSpecialSign(&sign);
        },
        "Spawner\\.cpp:[0-9]+: check failed: SignsContainer");
    // The parent process is untouched: the scene still has its container.
    EXPECT_NE(spawner->SignsContainer, nullptr);
}

// Each of these screens' parts is made by its builder with its links; one
// made bare stops at the first check that needs a link, in its first frame.
TEST_F(WiringChecksDeathTest, AScreenPartBuiltWithoutItsLinksStopsAtItsFirstFrame)
{
    struct Case
    {
        const char* part;
        // A plain function pointer: the lambdas in the table capture nothing and so convert to it,
        // which lets unrelated component types share one table.
        void (*add)(engine::GameObject&);
        // A regular expression that accepts any line number but fixes the file name and the
        // checked expression. "GemCount.cpp:42: check failed: gemCounter" would match; renaming
        // the member means changing the pattern too.
        const char* stopsAt;
    };
    const Case cases[] = {
        {"diamond counter", [](engine::GameObject& o) { o.AddComponent<game::GemCount>(); },
         "GemCount\\.cpp:[0-9]+: check failed: gemCounter"},
        {"score group", [](engine::GameObject& o) { o.AddComponent<game::PointsController>(); },
         "PointsController\\.cpp:[0-9]+: check failed: PointsLabel"},
        {"price tag", [](engine::GameObject& o) { o.AddComponent<game::PriceTagController>(); },
         "PriceTagController\\.cpp:[0-9]+: check failed: animator"},
        {"save notice", [](engine::GameObject& o) { o.AddComponent<game::SaveStatusNotice>(); },
         "SaveStatusNotice\\.cpp:[0-9]+: check failed: label"},
        {"video stand-in",
         [](engine::GameObject& o) { o.AddComponent<game::VideoUnavailableLabel>(); },
         "VideoUnavailableLabel\\.cpp:[0-9]+: check failed: videoButton"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        // EXPECT rather than ASSERT, so one part that fails to stop does not keep the rest from
        // being tried. The reset happens in each child, giving every part an engine of its own.
        EXPECT_DEATH(
            {
                engine::Engine::Instance().Reset();
                c.add(engine::GameObject::Create("Part"));
                engine::Engine::Instance().Frame(1.0 / 60.0);
            },
            c.stopsAt);
    }
}

// The game scene as built, one link taken out, then the path that needs it.
struct TakenOutLink
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its list.
    const char* name;
    // Runs wholly in the child process. It must reach the check before returning: a row that comes
    // back has not died, and the test fails.
    void (*takeOutAndPlay)(game::Harness& harness);
    const char* stopsAt;
};

// Joins the launched scene to a table row; both lists of rows further down feed the single test
// written for it.
class LinkTakenOut : public scenetest::SeededScene,
                     public ::testing::WithParamInterface<TakenOutLink>
{
};

TEST_P(LinkTakenOut, StopsTheTestBuildAtTheCheckThatNeedsIt)
{
    Launch(7);
    // Several rows go through the cat. Checked here, a missing one is reported plainly instead of
    // as a crash with the wrong message.
    ASSERT_NE(game::GameManager::Cat(), nullptr);
    EXPECT_DEATH(GetParam().takeOutAndPlay(*harness), GetParam().stopsAt);
    // The parent process plays on with every link.
    harness->Step(2);
    EXPECT_TRUE(harness->ok());
}

// The result of the wait is dropped on purpose: the check should end the process during these
// frames. If the run goes live without that, the function returns and the death test reports that
// nothing died.
void StartRun(game::Harness& harness)
{
    game::GameManager::Instance()->StartGame();
    harness.RunUntil([] { return game::GameManager::State() == game::GameState::Running; }, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTakenOut,
    ::testing::Values(TakenOutLink{"TheCameraWithoutTheLoseAreaWhenTheRunGoesLive",
                                   [](game::Harness& harness)
                                   {
                                       // Cleared before the run starts, because the check is met
                                       // on the way into the running state.
                                       game::GameManager::CameraScript()->LooseArea = nullptr;
                                       StartRun(harness);
                                   },
                                   "CameraScript\\.cpp:[0-9]+: check failed: LooseArea"},
                      TakenOutLink{"TheSlingshotWithoutItsLineWhenTheArcIsCleared",
                                   [](game::Harness&)
                                   {
                                       game::Slingshot* sling =
                                           game::GameManager::Cat()->Slingshot();
                                       sling->lineRenderer = nullptr;
                                       // Called directly, so this row needs neither a run nor an
                                       // aim in progress.
                                       sling->RemovePredictTrajectory();
                                   },
                                   "Slingshot\\.cpp:[0-9]+: check failed: lineRenderer"},
                      TakenOutLink{"TheSlingshotWithoutTheHandWhenAnAimStarts",
                                   [](game::Harness&)
                                   {
                                       game::Slingshot* sling =
                                           game::GameManager::Cat()->Slingshot();
                                       sling->tutorialObject = nullptr;
                                       sling->StartAiming();
                                   },
                                   "Slingshot\\.cpp:[0-9]+: check failed: tutorialObject"},
                      TakenOutLink{"TheCatWithoutItsSlingshotWhenItFalls",
                                   [](game::Harness&)
                                   {
                                       // The link is taken out through the cat's own setter, and
                                       // the fall is then switched on by hand without any jump
                                       // being played.
                                       game::GameManager::Cat()->SetSlingshot(nullptr);
                                       game::GameManager::Cat()->SetIsFalling(true);
                                   },
                                   "Cat\\.cpp:[0-9]+: check failed: slingshot"}),
    [](const auto& param) { return std::string(param.param.name); });

// Hands back a reference, so the functions below can use the component without a null check of
// their own.
template <typename T>
T& Found()
{
    T* found = engine::FindObjectOfType<T>(true);
    if (!found)
        std::abort();  // in the child: the death test then fails on its message
    return *found;
}

void PickALockedCharacterWithoutThePriceTag(game::Harness& harness)
{
    auto& shop = Found<game::SkinsController>();
    // The shop reads its tiles once the screens start.
    harness.RunUntil([&shop] { return !shop.characterSelects.empty(); }, 2.0f);
    // Cleared only after the wait, so the frames that fill the tiles still run with the tag in
    // place and the stop comes from the pick itself.
    shop.PriceTag = nullptr;
    // Only a locked tile leads to the price tag, so unlocked ones are passed over and the first
    // locked one is enough. With no tiles, or none locked, the function returns and the death test
    // fails.
    for (const engine::Handle<game::CharacterSelect>& tile : shop.characterSelects)
        if (!tile->Unlocked)
        {
            shop.CharacterSelected(*tile);
            return;
        }
}

void AskForTheClockNoticeWithoutIt(game::Harness&)
{
    auto& reward = Found<game::DailyRewardController>();
    reward.CheaterDetected = nullptr;
    // The notice is asked for directly, so no clock has to be changed to get here.
    reward.NoticeShown();
}

void BlockTapsWithoutTheBlocker(game::Harness&)
{
    auto& gui = Found<game::GUIController>();
    gui.RaycastBlocker = nullptr;
    gui.DeactivateButtons();
}

void EndARunShortOfTheBestWithoutItsLine(game::Harness&)
{
    auto& points = Found<game::PointsController>();
    points.Record = nullptr;
    // False stands for a run that did not beat the best, the case in which the best line is
    // needed.
    points.ToggleBestScoreDisplay(false);
}

void AskTheFirstRunMenuWithoutItsSpotlight(game::Harness&)
{
    auto& menu = Found<game::MainMenuController>();
    menu.tutShaderScript = nullptr;
    // This flag is static and would outlast the scene, but it is set in the child process only, so
    // later tests do not see it.
    game::GameManager::is_in_tutorial = true;
    // The answer does not matter, as the call is expected to stop before giving one.
    static_cast<void>(menu.allowTransition());
}

// A second list for the same test; its prefix keeps the names apart, as in
// ScreenLinks/LinkTakenOut against Links/LinkTakenOut, and lets either list be run alone with a
// filter.
INSTANTIATE_TEST_SUITE_P(
    ScreenLinks, LinkTakenOut,
    ::testing::Values(
        TakenOutLink{"TheShopWithoutItsPriceTagWhenALockedCharacterIsPicked",
                     PickALockedCharacterWithoutThePriceTag,
                     "SkinsController\\.cpp:[0-9]+: check failed: PriceTag"},
        TakenOutLink{"TheRewardWithoutItsClockNoticeWhenTheNoticeIsAskedFor",
                     AskForTheClockNoticeWithoutIt,
                     "DailyRewardController\\.cpp:[0-9]+: check failed: CheaterDetected"},
        TakenOutLink{"TheScreensWithoutTheTapBlockerWhenASlideStarts", BlockTapsWithoutTheBlocker,
                     "GUIController\\.cpp:[0-9]+: check failed: RaycastBlocker"},
        TakenOutLink{"TheScoreWithoutItsBestLineWhenARunEndsShortOfIt",
                     EndARunShortOfTheBestWithoutItsLine,
                     "PointsController\\.cpp:[0-9]+: check failed: Record"},
        TakenOutLink{"TheFirstRunMenuWithoutItsSpotlightWhenItAsksToSlide",
                     AskTheFirstRunMenuWithoutItsSpotlight,
                     "MainMenuController\\.cpp:[0-9]+: check failed: tutShaderScript"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
