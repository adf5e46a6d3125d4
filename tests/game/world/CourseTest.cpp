// The course driven through a small scene: landings, the post-landing move,
// countdowns, collapses, failing into the lose area, items.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CourseFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/services/ServiceClients.h"
#include "game/world/Diamond.h"
#include "game/world/Item.h"
#include "game/world/LoseArea.h"
#include "game/world/Platform.h"
#include "game/world/WorldLayers.h"
#include "platform/JsonlAnalytics.h"

namespace
{
using engine::Vector3;
using game::GameManager;
using game::GameState;
using worldtest::CourseFixture;

// Follows poles from placement to collapse, with the items and signs they carry, by setting the
// cat down by hand instead of launching it. A typical test starts a run, drops the cat with
// LandOn, lets WaitForCamera see the post-landing move through and then reads the pole's timer,
// colliders and animators. That order matters, because the countdown starts after the move. The
// move also shifts the pole list, so a test takes its reference to the target pole before landing.
// Other tests call the pole, the spawner or the items directly.
class Course : public CourseFixture
{
protected:
    // Puts the cat at rest `dx` from the pole's centre, a little above its
    // top, and runs until the pole has registered it.
    bool LandOn(game::Ground& g, float dx = 0.0f)
    {
        const Vector3 c = g.GetPositionForCenterPivot();
        PlaceCat({c.x + dx, c.y + 0.15f, 0.0f});
        return RunUntil([&] { return g.WasReached(); }, 2.0f);
    }
    // The position is that of the cat's feet: the skin's box is 0.7 high and raised by 0.35, so it
    // spans 0 to 0.7 above the root. Clearing the velocity keeps an earlier fall from carrying
    // over.
    void PlaceCat(Vector3 p)
    {
        cat->transform().SetPosition(p);
        cat->CatRigidbody()->SetVelocity({0.0f, 0.0f});
    }
    // Gives false if the camera is still busy after 3 seconds. It gives true at once if no move
    // has begun, so call it after a landing has registered.
    bool WaitForCamera()
    {
        return RunUntil([&] { return !cameraScript->IsWorking(); }, 3.0f);
    }
    float CameraY() const { return cameraScript->transform().position().y; }
};

TEST_F(Course, FirstRunBuildsThreePolesAndLaterRunsReuseThem)
{
    StartRun();
    ASSERT_EQ(spawner->Grounds().size(), 3u);
    // The poles themselves (a later run renews them, so handles taken now go stale).
    const auto poles = [this]
    { return std::vector<game::Ground*>(spawner->Grounds().begin(), spawner->Grounds().end()); };
    const std::vector<game::Ground*> first = poles();
    EXPECT_TRUE(Pole(0).isFirst);
    // The container inside the pole is lowered, not the pole, so the hidden third pole's own
    // transform already holds its final place on the course.
    EXPECT_EQ(Pole(0).platformContainer->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Pole(1).platformContainer->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(Pole(2).platformContainer->transform().localPosition(), Vector3(0, -10, 0));
    // Jump 0: 2.7 apart at the same height (easy table), z 0.
    EXPECT_NEAR(Pole(1).transform().position().x - Pole(0).transform().position().x, 2.7f, 1e-4f);
    EXPECT_NEAR(Pole(1).transform().position().y, Pole(0).transform().position().y, 1e-4f);
    EXPECT_EQ(spawner->PolesSpawned(), 5);

    spawner->SetStage();
    Frames(1);
    // Compares pointers: the second stage must renew the same three objects in the same order, not
    // build new ones.
    EXPECT_EQ(poles(), first);
    EXPECT_TRUE(Pole(0).isFirst);
    EXPECT_NEAR(Pole(0).Width(), 1.0f, 1e-6f);
    EXPECT_EQ(game::LoseArea::TemplateName(Pole(0).platform->name()), "platform_100");
    // The count falls from 5 to 2, so it starts again with each stage and is not a total over the
    // session.
    EXPECT_EQ(spawner->PolesSpawned(), 2);
}

TEST_F(Course, PostLandingMoveOntoAHigherPoleBringsItToHeightZero)
{
    StartRun();
    game::Ground& target = Pole(1);
    // Raised by hand because jump 0 places the pole level with the first one, which would leave
    // the move no height to take away.
    Vector3 p = target.transform().position();
    p.y = Pole(0).transform().position().y + 1.5f;
    target.transform().SetPosition(p);
    const float restY = CameraY();
    EXPECT_NEAR(restY, -spawner->InitialPoleYOffset, 1e-4f);
    const float containerY = spawner->GroundsContainer->position().y;

    ASSERT_TRUE(LandOn(target));
    ASSERT_TRUE(cameraScript->IsWorking());
    int framesToCountdown = 0;
    // The landed pole's countdown starts only once the whole move is over.
    while (cameraScript->IsWorking() && framesToCountdown < 200)
    {
        EXPECT_EQ(target.DestructionDeltaTime(), 0.0f) << "frame " << framesToCountdown;
        Frames(1);
        ++framesToCountdown;
    }
    EXPECT_GT(target.DestructionDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(target.DestructionTime(), 7.0f);  // first landing, easy table
    EXPECT_GE(framesToCountdown, 57);                 // 0.2 + 0.5 + 0.3 s and a few frames
    EXPECT_LE(framesToCountdown, 70);

    // The target was Pole(1) when the reference was taken. The list has since moved on by one, so
    // the same object is now Pole(0).
    EXPECT_EQ(&Pole(0), &target);
    EXPECT_NEAR(target.transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(CameraY(), restY, 1e-3f);
    // The pole comes down because its container sinks by the pole's former height, while the
    // camera ends at the height where it began.
    EXPECT_NEAR(spawner->GroundsContainer->position().y, containerY - spawner->PoleDelta(), 1e-3f);
    EXPECT_NEAR(spawner->PoleDelta(), p.y, 1e-4f);
    // The recycled pole is the new third one, hidden, beyond the next.
    EXPECT_EQ(Pole(2).platformContainer->transform().localPosition(), Vector3(0, -10, 0));
    // 2.6 is just under 2.7, the distance seen at jump 0, to leave room for rounding.
    EXPECT_GT(Pole(2).transform().position().x, Pole(1).transform().position().x + 2.6f);
    // The move's log lines in their order, then the new pole's placement.
    const auto& history = engine::Log::History();
    auto at = history.begin();
    for (const char* line :
         {"PF::diff::played games = 0", "PF::diff::jump in game = 0", "PF::diff::time for jump =7",
          "PF::time::setting time to 7", "PF::diff::playedGames = 0"})
    {
        // Each search starts at the previous match, so the lines must appear in this order, though
        // others may stand between them.
        at = std::find_if(at, history.end(),
                          [line](const std::string& entry)
                          { return entry.find(line) != std::string::npos; });
        ASSERT_NE(at, history.end()) << line;
    }
}

TEST_F(Course, CountdownWarnsAtHalfASecondAndCollapsesUnderTheWaitingCat)
{
    platform::JsonlAnalytics analytics(prefs->dir());
    game::ServiceClients::analytics = &analytics;
    StartRun();
    game::Ground& landed = Pole(1);
    ASSERT_TRUE(LandOn(landed));
    ASSERT_TRUE(WaitForCamera());
    // More than half a second must be left here, or the loop below would never see the time before
    // the warning.
    ASSERT_GT(landed.DestructionDeltaTime(), 0.5f);
    EXPECT_FALSE(landed.CatLeftGround()) << "the move carries the cat with its pole";
    // Compares flag and timer on each frame, so the warning must switch on exactly when 0.5
    // seconds or less remain, not merely at some point before the collapse.
    while (landed.DestructionDeltaTime() > 0.0f && !cat->IsFalling())
    {
        EXPECT_EQ(landed.IsCloseToDestroy(), landed.DestructionDeltaTime() <= 0.5f);
        Frames(1);
    }
    EXPECT_TRUE(landed.IsCloseToDestroy());
    ASSERT_TRUE(RunUntil([&] { return cat->IsFalling(); }, 1.0f));
    EXPECT_FALSE(cat->CatRigidbody()->simulated()) << "stopped in mid-air";
    ASSERT_TRUE(RunUntil([] { return GameManager::State() == GameState::Continue; }, 4.0f));
    game::ServiceClients::analytics = nullptr;

    std::ifstream in(analytics.Path());
    std::string line;
    nlohmann::json failed;
    // The file holds one JSON object per line. The last failure event wins, and the value stays
    // null if none was written.
    while (std::getline(in, line))
        if (auto j = nlohmann::json::parse(line); j["name"] == "Player_failed")
            failed = j;
    ASSERT_FALSE(failed.is_null());
    const auto& v = failed["params"];
    for (const char* key :
         {"pole_from_size", "pole_from_pos", "pole_to_size", "pole_to_pos", "fired_with_force",
          "active_item", "played_games", "current_jump", "used_continue"})
        EXPECT_TRUE(v.contains(key)) << key;
    // Searching backwards from position 0 finds the text just at the start, so this is a prefix
    // test. The size is reported as the template's name, without the suffix of an instantiated
    // copy.
    EXPECT_EQ(v["pole_from_size"].get<std::string>().rfind("platform_", 0), 0u);
    EXPECT_EQ(v["pole_from_size"].get<std::string>().find("Clone"), std::string::npos);
    EXPECT_EQ(v["pole_to_size"].get<std::string>().rfind("platform_", 0), 0u);
    EXPECT_EQ(v["played_games"], game::SharedData::PlayedGames());
    EXPECT_EQ(v["active_item"], "None");
    // One landing has been made, so the jump is 1.
    EXPECT_EQ(v["current_jump"], 1);
    EXPECT_EQ(v["used_continue"], false);
}

TEST_F(Course, OnlyTheCatFailsTheRunInTheLoseArea)
{
    StartRun();
    Frames(1);  // the area follows the view from its first frame on
    const Vector3 area = loseArea->transform().position();
    ASSERT_LT(area.y, CameraY() - 5.0f) << "below the view";
    // A falling piece of the course passes through the area unnoticed.
    engine::GameObject& debris = engine::GameObject::Create("Debris");
    debris.SetLayer(game::WorldLayers::World);
    debris.transform().SetPosition(area);
    debris.AddComponent<engine::Rigidbody2D>();
    debris.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.3f, 0.3f});
    // The piece starts at the area's own position, so ten frames give the physics time to report a
    // contact. The cat is then put in the same spot, which shows that the area was able to react.
    Frames(10);
    EXPECT_EQ(GameManager::State(), GameState::Running);
    PlaceCat(area);
    ASSERT_TRUE(RunUntil([] { return GameManager::State() != GameState::Running; }, 1.0f));
}

TEST_F(Course, CollapseAfterTheCatLeftLeavesTheCatAlone)
{
    StartRun();
    game::Ground& landed = Pole(1);
    ASSERT_TRUE(LandOn(landed));
    ASSERT_TRUE(WaitForCamera());
    // The cat jumps on before the end: carried up out of the sensor and held.
    cat->CatRigidbody()->SetGravityScale(0.0f);
    // Without gravity the cat stays 3 units up, so it can neither touch the pole again nor fall
    // into the lose area while the countdown runs out.
    PlaceCat(cat->transform().position() + Vector3{0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return landed.CatLeftGround(); }, 0.5f));
    // Eight seconds cover the 7 second delay of a first landing.
    ASSERT_TRUE(RunUntil([&] { return landed.DestructionDeltaTime() <= 0.0f; }, 8.0f));
    Frames(5);
    EXPECT_FALSE(cat->IsFalling());
    EXPECT_TRUE(cat->CatRigidbody()->simulated());
    // Shows that the collapse did take place, so the cat was spared by having left and not because
    // nothing happened.
    EXPECT_FALSE(landed.GetNonTriggerBoxCollider()->enabled());
}

TEST_F(Course, LandingBackOnAReachedPoleDestroysIt)
{
    StartRun();
    game::Ground& landed = Pole(1);
    ASSERT_TRUE(LandOn(landed));
    ASSERT_TRUE(WaitForCamera());
    // The hop must clear the sensor first, so that the pole notes the cat as gone; gravity then
    // brings it back down for the second landing.
    PlaceCat(cat->transform().position() + Vector3{0.0f, 1.5f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return landed.CatLeftGround(); }, 0.5f));
    // At most 2.5 seconds pass after the camera move, well short of the 7 second countdown, so it
    // is the second landing that destroys the pole.
    ASSERT_TRUE(RunUntil([&] { return !cat->CatCollider()->enabled(); }, 2.0f));
    Frames(2);
    EXPECT_FALSE(cat->CatRigidbody()->simulated());
    EXPECT_TRUE(
        landed.PlatformContainerAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Destroy"));
}

TEST_F(Course, AMovingCatIsRegisteredOnlyOnceAtRest)
{
    StartRun();
    game::Ground& target = Pole(1);
    const Vector3 c = target.GetPositionForCenterPivot();
    PlaceCat({c.x, c.y + 0.3f, 0.0f});
    // At 2 units a second one frame covers about 0.03 of the 0.3 drop, so the cat is still moving
    // at the first check.
    cat->CatRigidbody()->SetVelocity({0.0f, -2.0f});
    Frames(1);
    EXPECT_FALSE(target.WasReached());
    ASSERT_TRUE(RunUntil([&] { return target.WasReached(); }, 2.0f));
    // A second and a half at rest on the pole must not count the same landing again.
    Frames(90);
    EXPECT_EQ(GameManager::Player()->JumpNumber(), 1);
}

struct SensorCase
{
    int index;
    float width;
};

class SensorSizes : public Course, public ::testing::WithParamInterface<SensorCase>
{
};

TEST_P(SensorSizes, RunFromThePivotToTheWidthVariant)
{
    Pole(0).SetGroundTriggerSize(GetParam().index);
    const auto* sensor = Pole(0).SensorCollider();
    EXPECT_FLOAT_EQ(sensor->size().x, GetParam().width);
    EXPECT_FLOAT_EQ(sensor->offset().x, GetParam().width * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Widths, SensorSizes,
                         ::testing::Values(SensorCase{0, 0.25f}, SensorCase{3, 1.0f},
                                           SensorCase{5, 1.4f}));

struct WarnCase
{
    float delay;
    float speed;
};

class WarningSpeed : public Course, public ::testing::WithParamInterface<WarnCase>
{
};

// The speed is 5 divided by the delay, so the clip ends with the countdown: 2.5 seconds play it at
// double speed, 7 seconds at about 0.71.
TEST_P(WarningSpeed, StretchesTheFiveSecondClipToTheDelay)
{
    StartRun();
    // The delay has to be stored before StartDestroying, which takes its time from there.
    GameManager::ItemsManager()->setTimeTo(GetParam().delay);
    Pole(1).StartDestroying();
    Frames(1);
    EXPECT_FLOAT_EQ(Pole(1).PlatformAnimator()->speed(), GetParam().speed);
    EXPECT_TRUE(Pole(1).PlatformAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Warn"));
}

INSTANTIATE_TEST_SUITE_P(Delays, WarningSpeed,
                         ::testing::Values(WarnCase{2.5f, 2.0f}, WarnCase{5.0f, 1.0f},
                                           WarnCase{7.0f, 5.0f / 7.0f}));

TEST_F(Course, PauseThenResumeCollapsesWithTheTimeLeft)
{
    StartRun();
    game::Ground& pole = Pole(1);
    GameManager::ItemsManager()->setTimeTo(2.0f);
    pole.StartDestroying();
    // Stops at the first frame below 1.5, so the time left is within about a frame of it; the 0.03
    // allowed below is nearly two frames.
    RunUntil([&] { return pole.DestructionDeltaTime() < 1.5f; }, 2.0f);
    pole.Pause();
    // Two seconds are longer than the 1.5 left, so a countdown that ran on would have switched the
    // collider off by now.
    Frames(120);  // two seconds: no collapse while paused
    EXPECT_TRUE(pole.GetNonTriggerBoxCollider()->enabled());
    const float left = pole.DestructionDeltaTime();
    EXPECT_NEAR(left, 1.5f, 0.03f);
    pole.Resume();
    const float started = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !pole.GetNonTriggerBoxCollider()->enabled(); }, 3.0f));
    // Measured from the resume: the collapse must come after the time that was left, not after the
    // full 2 seconds. The tolerance is three frames.
    EXPECT_NEAR(engine::Time::time() - started, left, 0.05f);
}

TEST_F(Course, NoItemWhileTheScoreIsZeroAndTheEntryIsLost)
{
    StartRun();
    spawner->GenerateItemsQueue(false);
    GameManager::Player()->SetCurrentScore(0);
    for (int i = 0; i < 10; ++i)
    {
        // Each new pole uses up a queue entry even when the zero score keeps its item from
        // showing, so ten poles empty the queue.
        spawner->SpawnNewGround(false);
        EXPECT_TRUE(spawner->LastItems().empty());
    }
    EXPECT_TRUE(spawner->ItemsToGenerate().empty());
    // With a score every non-empty entry shows its item.
    GameManager::Player()->SetCurrentScore(3);
    spawner->GenerateItemsQueue(false);
    int shown = 0;
    while (!spawner->ItemsToGenerate().empty())
    {
        // Read before the spawn, which takes this entry off the queue. An entry of None must leave
        // the pole without an item.
        const bool due = spawner->ItemsToGenerate().front() != game::Spawner::ItemToGenerate::None;
        spawner->RaiseNextPole();
        spawner->SpawnNewGround(false);
        EXPECT_EQ(spawner->LastItems().size(), due ? 1u : 0u);
        shown += due;
    }
    EXPECT_GE(shown, 2);
}

TEST_F(Course, ItemPlacement)
{
    StartRun();
    engine::GameObject& item = *spawner->diamond;
    game::Ground& next = Pole(1);
    // A next pole far above the arc: every point lies below it.
    next.transform().SetPosition(next.transform().position() + Vector3{0.0f, 6.0f, 0.0f});
    // A limit of 100 is far above the course, so the score display plays no part and the pole's
    // height alone rules out the arc.
    spawner->SetMaxYforPickup(100.0f);
    spawner->SetNewItemPosition(item, false);
    const Vector3 n = next.transform().position();
    // With no usable point on the arc, the item falls back to a place one unit straight above the
    // pole's pivot.
    EXPECT_NEAR(item.transform().position().x, n.x, 1e-5f);
    EXPECT_NEAR(item.transform().position().y, n.y + 1.0f, 1e-5f);
    // The tutorial diamond sits half a unit right of and above the pivot.
    spawner->SetNewItemPosition(item, true);
    EXPECT_NEAR(item.transform().position().x, n.x + 0.5f, 1e-5f);
    EXPECT_NEAR(item.transform().position().y, n.y + 0.5f, 1e-5f);
    // No point can pass below the score display: the retries end above the pole.
    next.transform().SetPosition(n - Vector3{0.0f, 6.0f, 0.0f});
    // At -100 the limit lies below the whole course, so each point tried on the arc is refused.
    spawner->SetMaxYforPickup(-100.0f);
    spawner->SetNewItemPosition(item, false);
    EXPECT_NEAR(item.transform().position().y, next.transform().position().y + 1.0f, 1e-5f);
    // The ordinary case: on the middle half of an arc, well above the pole.
    spawner->SetMaxYforPickup(100.0f);
    spawner->SetNewItemPosition(item, false);
    const Vector3 onArc = item.transform().position();
    EXPECT_GT(onArc.x, Pole(0).transform().position().x);
    EXPECT_GE(onArc.y - next.transform().position().y, 1.0f);
}

TEST_F(Course, ADiamondAddsOneToTheSavedBalanceAtContact)
{
    StartRun();
    const int before = game::SharedData::Diamonds();
    game::Spawner& s = *spawner;
    engine::GameObject& diamond = *s.diamond;
    auto* item = diamond.GetComponent<game::Item>();
    item->Appear();
    // 0.3 above the cat's feet is inside its 0.7 high box, so the two overlap without the cat
    // having to move.
    diamond.transform().SetPosition(cat->transform().position() + Vector3{0.0f, 0.3f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return item->WasReached(); }, 0.5f));
    EXPECT_EQ(game::SharedData::Diamonds(), before + 1);
    // Half a second is run with the cat left where it is, to show that the balance is paid once
    // per pick-up.
    Frames(30);
    EXPECT_EQ(game::SharedData::Diamonds(), before + 1) << "a second contact adds nothing";
    // The pick-up animation ends by hiding and re-arming the item.
    ASSERT_TRUE(RunUntil([&] { return !diamond.activeSelf(); }, 2.0f));
    EXPECT_FALSE(item->WasReached());
}

// The item is named by a pointer to a Spawner member because the cases are listed before a scene
// exists; the test applies it to the spawner that its own fixture builds.
struct PowerupCase
{
    const char* name;
    engine::Handle<engine::GameObject> game::Spawner::*field;
};

class Powerups : public Course, public ::testing::WithParamInterface<PowerupCase>
{
};

TEST_P(Powerups, TakeEffectAndEndAtTheNextLaunch)
{
    StartRun();
    game::ItemsManager& items = *GameManager::ItemsManager();
    // Clears the item state first, so what is read after Apply comes from this item alone.
    items.ResetItems(false);
    auto* item = (spawner->*GetParam().field)->GetComponent<game::Item>();
    item->Apply();
    const std::string name = GetParam().name;
    if (name == "TimeUp")
    {
        EXPECT_FLOAT_EQ(items.StoredDestructionTime(), 6.0f);
    }
    if (name == "TimeDown")
    {
        EXPECT_FLOAT_EQ(items.StoredDestructionTime(), 2.5f);
    }
    if (name == "FreezeRotation")
    {
        EXPECT_TRUE(items.IsFreezeRotationActive());
    }
    if (name == "AimLine")
    {
        EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 0.9f);
    }
    EXPECT_NE(items.LastActive().ActiveItemType,
              game::ItemsManager::LastActiveItem::ItemType::None);
    items.ResetItems(false);  // what the slingshot does at a launch
    EXPECT_FALSE(items.IsFreezeRotationActive());
    EXPECT_FLOAT_EQ(items.PredictTrajectoryLinePointsMultiplier(), 0.7f);
    EXPECT_EQ(items.LastActive().Name(), "None");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Powerups,
    ::testing::Values(PowerupCase{"TimeUp", &game::Spawner::doNotDestroyGroundPowerup},
                      PowerupCase{"TimeDown", &game::Spawner::lessTimeGroundDestruction},
                      PowerupCase{"FreezeRotation", &game::Spawner::freezeRotationPowerup},
                      PowerupCase{"AimLine", &game::Spawner::extendPredictTrajectoryLinePowerup}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Course, ATimePowerupCollectedInFlightOutranksTheComputedDelay)
{
    StartRun();
    // Applied before the landing, as if picked up in flight. A first landing would otherwise get 7
    // seconds, so reading 2.5 at the end proves that the item's time was kept.
    spawner->lessTimeGroundDestruction->GetComponent<game::Item>()->Apply();
    game::Ground& landed = Pole(1);
    ASSERT_TRUE(LandOn(landed));
    ASSERT_TRUE(WaitForCamera());
    EXPECT_FLOAT_EQ(landed.DestructionTime(), 2.5f);
}

}  // namespace

namespace
{
class Signs : public Course
{
};

// Places 300 poles without landing on them and sorts the signs by name. Pole(2) is the newest pole
// and Pole(1) the one before it, so their height difference is the step that an arrow has to
// match.
TEST_F(Signs, EveryThirdPoleIsACandidateAndArrowsFollowTheStep)
{
    StartRun();
    // Late in a run of a practised player: steps of up to 3 up or 2 down.
    GameManager::Player()->SetPlayedGames(20);
    GameManager::Player()->SetJumpNumber(50);
    // A score of zero keeps items off these poles.
    GameManager::Player()->SetCurrentScore(0);
    // A copy of an ordinary sign under its own name, so that the loop can tell it from the others.
    engine::GameObject& special =
        engine::Instantiate(game::GameManager::TemplatesContainer()->signs[0]);
    special.SetName("SpecialSign");
    spawner->SetSpecialSign(&special);
    int up = 0, down = 0, specials = 0, ordinary = 0;
    for (int i = 0; i < 300; ++i)
    {
        spawner->SpawnNewGround(false);
        game::Ground& placed = Pole(2);
        const float step = placed.transform().position().y - Pole(1).transform().position().y;
        // 300 poles give 100 candidates. A candidate may still stay without a sign, so the empty
        // case below is skipped and not counted as a failure.
        if (spawner->PolesSpawned() % 3 != 0)
        {
            EXPECT_EQ(placed.sign, nullptr);
            continue;
        }
        if (!placed.sign)
            continue;
        const std::string name = placed.sign->name();
        if (name.rfind("sign_arrow_up", 0) == 0)
        {
            ++up;
            // Arrows stand for steps of more than 1.5 either way: 2.0 up may carry an up arrow,
            // while 1.0 may carry the special sign.
            EXPECT_GT(step, 1.5f);
        }
        else if (name.rfind("sign_arrow_down", 0) == 0)
        {
            ++down;
            EXPECT_LT(step, -1.5f);
        }
        else if (name.rfind("SpecialSign", 0) == 0)
        {
            ++specials;
            EXPECT_LE(std::fabs(step), 1.5f);
        }
        else
            ++ordinary;
        EXPECT_EQ(placed.sign->transform().parent(),
                  &placed.platform->GetComponent<game::Platform>()->signContainer->transform());
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    EXPECT_GT(specials, 0);
    EXPECT_GT(ordinary, 0);
    // The recycled pole's sign goes with its reset.
    for (int i = 0; i < 30 && !Pole(2).sign; ++i) spawner->SpawnNewGround(false);
    game::Ground& withSign = Pole(2);
    ASSERT_NE(withSign.sign, nullptr);
    const engine::Transform& holder =
        withSign.platform->GetComponent<game::Platform>()->signContainer->transform();
    ASSERT_EQ(holder.childCount(), 1);
    withSign.ResetToInitialState();
    EXPECT_EQ(withSign.sign, nullptr);
    // The pole lets go of its sign at once, but the holder's children are counted a frame later,
    // when the sign's removal has taken effect.
    Frames(1);
    EXPECT_EQ(holder.childCount(), 0);
}
}  // namespace
