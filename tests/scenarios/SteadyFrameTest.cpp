// A steady frame of the real game scene allocates nothing: the game runs for
// minutes and every allocation in a frame is a chance of a hitch.
//
// The global operator new and delete of this test program are counting
// wrappers around malloc and free. A frame in which a routine is started, or
// in which a text is rasterised anew (its new words make a new texture), is
// allowed to allocate; every other frame of the windows below must make no
// allocation at all:
//   menu:   the game scene in its menu state, frames 121 to 720 after the
//           scene is loaded (two seconds of warm-up: the menu's entry
//           animation, the first rasters of its texts, the first ambient
//           events; then ten seconds);
//   flight: three jumps of the autoplay bot, every frame strictly between a
//           launch (the frame in which the cat leaves its pole) and the
//           landing (the frame in which it touches the next one);
//   play:   the second run, every frame that begins and ends in play over
//           six landings, with no frame let off: landings, perfects, the
//           pans, the poles recycled, houses put away and built ahead, the
//           score drawn anew, a pick-up (a sanitizer build, which keeps
//           routine frames on the heap, lets off frames that start routines).
// Every frame is drawn. The display is shrunk to 270 x 480 so the software
// renderer's pixel work does not dominate the test's time; the same drawing
// code runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/ui/Text.h"
#include "game/camera/Parallax.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/SkinsController.h"
#include "game/scene/Harness.h"
#include "game/world/AutoplayBot.h"
#include "game/world/Diamond.h"
#include "game/world/Spawner.h"
#include "platform/clock/DateTimeText.h"
#include "platform/clock/DeviceClock.h"

#include "support/AllocationCounter.h"
#include "support/TempDir.h"

namespace
{
using game::GameManager;
using game::GameState;

struct FrameRecord
{
    int frame = 0;
    std::uint64_t allocations = 0;
    std::uint64_t bytes = 0;
    std::uint64_t routinesStarted = 0;
    int textsRasterised = 0;
    bool catTouching = false;  // the cat's body touches a solid collider after the frame
    bool inPlay = false;       // the run was live before and after the frame
};

// Ends at once; starting it between frames tells the next routine id, so the
// ids consumed by the game within a frame are its routine starts.
engine::Routine Probe()
{
    co_return;
}

std::uint64_t NextRoutineId()
{
    return engine::Engine::Instance().StartRoutine(nullptr, Probe()).id;
}

bool CatTouching()
{
    const game::Cat* cat = GameManager::Cat();
    return cat && cat->CatRigidbody() && cat->CatRigidbody()->IsTouchingAny();
}

class SteadyFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Unique per run: two test runs at once must not share a save.
        dir_ = testsupport::UniqueDir("steady-" + testsupport::CurrentTestName());
        ASSERT_FALSE(dir_.empty());
        game::HarnessOptions options;
        options.dataDir = dir_.string();
        options.seed = 7;
        // Every frame drawn, as on a screen: the draw path is counted too.
        options.drawEveryFrame = true;
        harness_ = std::make_unique<game::Harness>(options);
        ASSERT_TRUE(harness_->ok());
        // An installation past the consent question and the guided first run.
        engine::PlayerPrefs::SetInt(game::SharedData::ASKED_FOR_AD_CONSENT, 1);
        engine::PlayerPrefs::SetInt(game::SharedData::SHOW_TUTORIAL, 0);
        engine::PlayerPrefs::SetInt(game::Slingshot::TutNextKey, 0);
        engine::Application::Instance().display()->Resize(270, 480);
        engine::SceneManager::LoadScene("GameScene");
        harness_->Step(1);  // the load happens at the end of this frame
    }
    void TearDown() override
    {
        harness_.reset();
        std::filesystem::remove_all(dir_);
    }

    FrameRecord StepCounted()
    {
        FrameRecord r;
        const bool liveBefore = GameManager::State() == GameState::Running;
        const std::uint64_t first = NextRoutineId();
        const int rastersBefore = engine::Text::rasterCount();
        const long allocationsBefore = testsupport::allocations;
        const long long bytesBefore = testsupport::allocatedBytes;
        harness_->Step(1);
        r.allocations = static_cast<std::uint64_t>(testsupport::allocations - allocationsBefore);
        r.bytes = static_cast<std::uint64_t>(testsupport::allocatedBytes - bytesBefore);
        r.routinesStarted = NextRoutineId() - first - 1;
        r.textsRasterised = engine::Text::rasterCount() - rastersBefore;
        r.frame = engine::Time::frameCount();
        r.catTouching = CatTouching();
        r.inPlay = liveBefore && GameManager::State() == GameState::Running;
        return r;
    }

    // The steady frames (no routine started) that allocated, with the count
    // of steady frames checked.
    static ::testing::AssertionResult NoSteadyAllocations(
        const std::vector<const FrameRecord*>& window, int minimumSteady)
    {
        int steady = 0;
        int faulty = 0;
        std::ostringstream faults;
        for (const FrameRecord* r : window)
        {
            if (r->routinesStarted != 0 || r->textsRasterised != 0)
                continue;
            ++steady;
            if (r->allocations == 0)
                continue;
            if (++faulty <= 8)
                faults << "\n  frame " << r->frame << ": " << r->allocations << " allocations, "
                       << r->bytes << " bytes";
        }
        if (steady < minimumSteady)
            return ::testing::AssertionFailure()
                   << "only " << steady << " steady frames of " << window.size() << " (want "
                   << minimumSteady << ")";
        if (faulty == 0)
            return ::testing::AssertionSuccess() << steady << " steady frames";
        return ::testing::AssertionFailure()
               << faulty << " of " << steady << " steady frames allocated:" << faults.str();
    }

    std::filesystem::path dir_;
    std::unique_ptr<game::Harness> harness_;
};

TEST_F(SteadyFrameTest, MenuFramesAllocateNothing)
{
    harness_->Step(120);
    std::vector<FrameRecord> frames;
    frames.reserve(600);
    for (int i = 0; i < 600; ++i) frames.push_back(StepCounted());
    std::vector<const FrameRecord*> window;
    for (const FrameRecord& r : frames) window.push_back(&r);
    EXPECT_TRUE(NoSteadyAllocations(window, 500));
}

// The daily reward's button in both of its menu states: counting down (its
// text changes once a second) and due (shaking every three seconds).
TEST_F(SteadyFrameTest, MenuFramesAllocateNothingWhileTheRewardCountsDownOrIsDue)
{
    for (const bool due : {false, true})
    {
        SCOPED_TRACE(due ? "due" : "counting down");
        const platform::Ticks now = platform::DeviceClock::UtcNow();
        engine::PlayerPrefs::SetString(game::SharedData::LAST_REWARD_TIME,
                                       platform::DateTimeText::ToIso8601Utc(
                                           now - (due ? 9 : 1) * 3600 * platform::TicksPerSecond));
        engine::SceneManager::LoadScene("GameScene");
        harness_->Step(121);
        auto* reward = engine::FindObjectOfType<game::DailyRewardController>(true);
        ASSERT_NE(reward, nullptr);
        ASSERT_NE(reward->buttonText, nullptr);
        std::vector<FrameRecord> frames;
        frames.reserve(600);
        std::string shown = reward->buttonText->text();
        int changes = 0;
        for (int i = 0; i < 600; ++i)
        {
            frames.push_back(StepCounted());
            if (reward->buttonText->text() != shown)
            {
                shown = reward->buttonText->text();
                ++changes;
            }
        }
        EXPECT_EQ(reward->IsDue(), due);
        EXPECT_GE(changes, due ? 0 : 9) << "the countdown did not run";
        std::vector<const FrameRecord*> window;
        for (const FrameRecord& r : frames) window.push_back(&r);
        EXPECT_TRUE(NoSteadyAllocations(window, 500));
    }
}

TEST_F(SteadyFrameTest, FlightFramesAllocateNothing)
{
    ASSERT_NE(GameManager::Instance(), nullptr) << "the game scene has no game manager";
    ASSERT_NE(GameManager::Cat(), nullptr) << "the game scene has no cat";
    harness_->Step(60);
    ASSERT_TRUE(harness_->RunUntil([] { return GameManager::State() == GameState::Menu; }, 5.0f));
    if (!harness_->Tap("PlayButton"))
        GameManager::Instance()->StartGame();
    ASSERT_TRUE(
        harness_->RunUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));

    std::vector<FrameRecord> frames;
    frames.reserve(3000);
    game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(*harness_);
    finger.step = [&](int n)
    {
        for (int i = 0; i < n; ++i) frames.push_back(StepCounted());
    };
    finger.runUntil = [&](const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i)
            frames.push_back(StepCounted());
        return done();
    };
    game::AutoplayBot bot(1.0f, 7);
    for (int jump = 0; jump < 3; ++jump)
    {
        const game::AutoplayBot::Outcome outcome = bot.Jump(finger);
        ASSERT_TRUE(outcome == game::AutoplayBot::Outcome::Landed ||
                    outcome == game::AutoplayBot::Outcome::Perfect)
            << "jump " << jump << " did not land";
    }

    // Strictly between a launch (touching before, not after) and a landing
    // (touching after): frames that begin and end with the cat in the air.
    std::vector<const FrameRecord*> flight;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (!frames[i - 1].catTouching && !frames[i].catTouching)
            flight.push_back(&frames[i]);
    EXPECT_TRUE(NoSteadyAllocations(flight, 60));
}

// The skins shop open: idle, and while a page turn scrolls the 42 tiles
// through the view's mask (the turn's own start is not counted).
TEST_F(SteadyFrameTest, SkinsShopFramesAllocateNothing)
{
    harness_->Step(60);
    ASSERT_TRUE(harness_->RunUntil([] { return GameManager::State() == GameState::Menu; }, 5.0f));
    ASSERT_TRUE(harness_->RunUntil([] { return game::Harness::FindActive("SkinsButton"); }, 3.0f));
    harness_->RunSeconds(0.6f);
    ASSERT_TRUE(harness_->Tap("SkinsButton"));
    harness_->RunSeconds(2.0f);
    auto* shop = engine::FindObjectOfType<game::SkinsController>();
    ASSERT_NE(shop, nullptr);
    std::vector<FrameRecord> frames;
    frames.reserve(400);
    for (int i = 0; i < 200; ++i) frames.push_back(StepCounted());
    for (int turn = 0; turn < 4; ++turn)
    {
        shop->NextGrid();
        for (int i = 0; i < 30; ++i) frames.push_back(StepCounted());
    }
    EXPECT_EQ(shop->currentGrid, 4);
    std::vector<const FrameRecord*> window;
    for (const FrameRecord& r : frames) window.push_back(&r);
    EXPECT_TRUE(NoSteadyAllocations(window, 300));
}

// The frames of a run in play, none let off. A first run warms up (six
// landings, a diamond collected, a miss, the continue offer declined): the
// score's raster has grown as far as the second run's will, the perfect and
// fast-jump sprees have queued their achievements, the first house not from
// the pool has gone. Six landings of the next run, with a diamond put in
// the cat's way once, then allocate nothing at all.
TEST_F(SteadyFrameTest, PlayFramesAllocateNothingThroughLandingsPerfectsHousesAndPickUps)
{
    auto* parallax = engine::FindObjectOfType<game::Parallax>();
    const game::Spawner* spawner = GameManager::Spawner();
    const game::Player* player = GameManager::Player();
    ASSERT_NE(parallax, nullptr);
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(player, nullptr);

    bool counting = false;
    bool pickUpWanted = false;
    std::vector<FrameRecord> frames;
    frames.reserve(2000);
    int housesBuiltAhead = 0;
    const engine::GameObject* newestHouse = nullptr;
    // Once a flight is under way, a diamond of the course is moved onto the cat.
    const auto placePickUp = [&]
    {
        const game::Cat* cat = GameManager::Cat();
        if (!pickUpWanted || !cat || CatTouching() || GameManager::State() != GameState::Running)
            return;
        for (const engine::Handle<engine::GameObject>& item : spawner->LastItems())
            if (item && item->activeInHierarchy() && item->GetComponent<game::Diamond>())
            {
                item->transform().SetPosition(cat->transform().position());
                pickUpWanted = false;
                return;
            }
    };
    game::AutoplayBot::Finger finger = game::AutoplayBot::FingerOf(*harness_);
    finger.step = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            placePickUp();
            const FrameRecord r = StepCounted();
            if (!counting)
                continue;
            frames.push_back(r);
            if (parallax->DynamicLayer().Objects().back().Get() != newestHouse)
            {
                newestHouse = parallax->DynamicLayer().Objects().back().Get();
                ++housesBuiltAhead;
            }
        }
    };
    finger.runUntil = [&](const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) finger.step(1);
        return done();
    };
    const auto startRun = [&]
    {
        ASSERT_TRUE(finger.runUntil([] { return GameManager::State() == GameState::Menu; }, 10.0f));
        ASSERT_TRUE(finger.runUntil([] { return game::Harness::FindActive("PlayButton"); }, 3.0f));
        ASSERT_TRUE(harness_->Tap("PlayButton"));
        ASSERT_TRUE(
            finger.runUntil([] { return GameManager::State() == GameState::Running; }, 5.0f));
    };
    // As many in each run: the second meets no score, spree or pick-up the
    // first has not met already.
    constexpr int kLandings = 6;
    game::AutoplayBot bot(1.0f, 7);
    int perfects = 0;
    const auto land = [&](int jumps)
    {
        for (int jump = 0; jump < jumps; ++jump)
        {
            const game::AutoplayBot::Outcome outcome = bot.Jump(finger);
            ASSERT_TRUE(outcome == game::AutoplayBot::Outcome::Landed ||
                        outcome == game::AutoplayBot::Outcome::Perfect)
                << "jump " << jump << " did not land";
            perfects += counting && outcome == game::AutoplayBot::Outcome::Perfect;
        }
    };

    harness_->Step(60);
    ASSERT_NO_FATAL_FAILURE(startRun());
    pickUpWanted = true;
    ASSERT_NO_FATAL_FAILURE(land(kLandings));
    EXPECT_FALSE(pickUpWanted) << "no diamond was shown in the first run";
    ASSERT_EQ(bot.Miss(finger), game::AutoplayBot::Outcome::Fell);
    ASSERT_TRUE(
        finger.runUntil([] { return game::Harness::FindActive("ContinueDeclineButton"); }, 3.0f));
    ASSERT_TRUE(harness_->Tap("ContinueDeclineButton"));
    ASSERT_NO_FATAL_FAILURE(startRun());

    newestHouse = parallax->DynamicLayer().Objects().back().Get();
    const int diamondsBefore = player->Diamonds();
    counting = true;
    pickUpWanted = true;
    ASSERT_NO_FATAL_FAILURE(land(kLandings));
    counting = false;
    // What the window has to hold for the check to mean something.
    EXPECT_GE(perfects, 1);
    EXPECT_GE(housesBuiltAhead, 1) << "no house was built ahead in the window";
    EXPECT_FALSE(pickUpWanted) << "no diamond was shown in the window";
    EXPECT_GT(player->Diamonds(), diamondsBefore) << "the diamond was not collected";

    // Sanitizer builds keep routine frames on the heap (so that one used
    // after its end shows): there a frame that starts routines may allocate.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kRoutineFramesPooled = false;
#else
    constexpr bool kRoutineFramesPooled = true;
#endif
    int inPlay = 0;
    int faulty = 0;
    std::ostringstream faults;
    for (const FrameRecord& r : frames)
    {
        if (!r.inPlay)
            continue;
        ++inPlay;
        const bool letOff = !kRoutineFramesPooled && r.routinesStarted > 0;
        if (r.allocations != 0 && !letOff && ++faulty <= 8)
            faults << "\n  frame " << r.frame << ": " << r.allocations << " allocations, "
                   << r.bytes << " bytes (" << r.routinesStarted << " routines started, "
                   << r.textsRasterised << " texts rasterised)";
    }
    EXPECT_GE(inPlay, 400) << "the window holds too few frames in play";
    EXPECT_EQ(faulty, 0) << faulty << " of " << inPlay
                         << " frames in play allocated:" << faults.str();
}

}  // namespace
