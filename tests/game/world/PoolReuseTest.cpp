// The course reuses its objects: the three poles are placed anew, their
// platforms and signs go back to pools and come out again, each item is one
// live object shown again and again. A handle kept across a reuse reads
// null; the object itself lives on (the sanitizer build would catch a read
// of one that was freed instead).
#include <algorithm>

#include "CourseFixture.h"
#include "engine/core/Handle.h"
#include "game/world/Platform.h"

namespace
{
using engine::GameObject;
using engine::Handle;
using game::GameManager;
using game::Ground;

class PoolReuse : public worldtest::CourseFixture
{
protected:
    void SetUp() override
    {
        CourseFixture::SetUp();
        StartRun();
        // Items show only once the run has a score.
        GameManager::Player()->SetCurrentScore(3);
    }
    void NextPole()
    {
        spawner->RaiseNextPole();
        spawner->SpawnNewGround(false);
        Frames(1);
    }
};

TEST_F(PoolReuse, APolePlacedAnewAndItsPlatformAreNewTargets)
{
    // The scene's own first platforms were built before the pool: they are
    // destroyed on their first recycling. From then on they all come from it.
    for (int i = 0; i < 3; ++i) NextPole();
    Ground& cats = *spawner->Grounds()[0];
    Handle<Ground> pole = cats;
    Handle<GameObject> platform = cats.platform;
    GameObject* platformObject = platform.Get();
    ASSERT_NE(platformObject, nullptr);
    NextPole();
    EXPECT_EQ(spawner->Grounds().back(), &cats) << "the pole is recycled, not rebuilt";
    EXPECT_EQ(pole.Get(), nullptr);
    EXPECT_EQ(platform.Get(), nullptr);
    EXPECT_NE(cats.platform.Get(), nullptr) << "the recycled pole wears a platform again";
    // Parked or worn again, the old platform is alive and whole.
    EXPECT_FALSE(platformObject->isDestroyed());
    EXPECT_NE(platformObject->GetComponent<game::Platform>(), nullptr);
    EXPECT_GE(spawner->PlatformPool().idleCount(), 1u);
}

TEST_F(PoolReuse, AnItemShownAgainIsANewTarget)
{
    spawner->GenerateItemsQueue(false);
    for (int i = 0; i < 10 && spawner->LastItems().empty(); ++i) NextPole();
    ASSERT_FALSE(spawner->LastItems().empty());
    Handle<GameObject> shown = spawner->LastItems()[0];
    GameObject* item = shown.Get();
    const auto showing = [&]
    {
        const auto& items = spawner->LastItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    NextPole();
    for (int i = 0; i < 60 && !showing(); ++i)
    {
        if (spawner->ItemsToGenerate().empty())
            spawner->GenerateItemsQueue(false);
        NextPole();
    }
    ASSERT_TRUE(showing()) << "the same item never came again";
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_FALSE(item->isDestroyed());
}

TEST_F(PoolReuse, ASignGivenBackReadsNullAndIsWornAgain)
{
    const auto withSign = [&]
    {
        for (const engine::Handle<Ground>& g : spawner->Grounds())
            if (g->sign)
                return g.Get();
        return static_cast<Ground*>(nullptr);
    };
    for (int i = 0; i < 30 && !withSign(); ++i) NextPole();
    Ground* pole = withSign();
    ASSERT_NE(pole, nullptr);
    Handle<GameObject> sign = pole->sign;
    GameObject* signObject = sign.Get();
    for (int i = 0; i < 3; ++i) NextPole();  // the pole comes round again
    EXPECT_EQ(sign.Get(), nullptr);
    EXPECT_FALSE(signObject->isDestroyed());
    EXPECT_NE(signObject->transform().parent(), nullptr);
    EXPECT_GE(spawner->SignPool().idleCount() + spawner->SignPool().outCount(), 1u);
}

}  // namespace
