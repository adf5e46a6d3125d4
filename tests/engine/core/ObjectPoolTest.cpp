// The pool hands the same copy out again instead of building a new one, and
// a copy handed out again is a new target: handles kept from its last turn
// read null (with plain pointers those reads would see the object's next
// life; the sanitizer build also catches a copy that was freed instead).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

class Marker : public Component
{
public:
    int value = 7;
};

int builds = 0;

Prefab MarkedPrefab(const char* name)
{
    return Prefab(name,
                  [](GameObject& root)
                  {
                      ++builds;
                      root.AddComponent<Marker>();
                      GameObject::Create("part", &root.transform());
                  });
}

class ObjectPoolTest : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        builds = 0;
        parking = &GameObject::Create("parking").transform();
        parent = &GameObject::Create("parent").transform();
        pool.SetParking(parking);
        templateA = &Instantiate(MarkedPrefab("a"));
        templateA->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        templateB = &Instantiate(MarkedPrefab("b"));
        builds = 0;
    }

    ObjectPool pool;
    Transform* parking = nullptr;
    Transform* parent = nullptr;
    GameObject* templateA = nullptr;
    GameObject* templateB = nullptr;
};

TEST_F(ObjectPoolTest, ACopyGivenBackIsHandedOutAgainAsANewTarget)
{
    GameObject& first = pool.Take(*templateA, parent);
    EXPECT_EQ(builds, 1);
    Handle<GameObject> kept = first;
    Handle<Marker> keptMarker = first.GetComponent<Marker>();
    Handle<GameObject> keptPart = first.transform().GetChild(0)->gameObject();
    first.transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    first.transform().SetLocalRotation(30.0f);

    pool.Give(first);
    // Gone for those who kept it, parked for the pool.
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(keptMarker.Get(), nullptr);
    EXPECT_EQ(keptPart.Get(), nullptr);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), parking);
    EXPECT_EQ(pool.idleCount(), 1u);

    GameObject& again = pool.Take(*templateA, parent);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(builds, 1) << "an idle copy was there: nothing is built";
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.transform().parent(), parent);
    EXPECT_EQ(again.transform().localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(again.transform().localRotation(), 0.0f);
    EXPECT_EQ(again.transform().localScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(kept.Get(), nullptr) << "an old handle must not see the next turn";
    Handle<GameObject> fresh = again;
    EXPECT_EQ(fresh.Get(), &again);
    Frames(2);
    EXPECT_EQ(fresh.Get(), &again);
}

TEST_F(ObjectPoolTest, CopiesAreKeptApartByTemplateAndBuiltWhenNoneIsIdle)
{
    GameObject& a1 = pool.Take(*templateA, parent);
    GameObject& a2 = pool.Take(*templateA, parent);
    EXPECT_NE(&a1, &a2);
    EXPECT_EQ(builds, 2);
    pool.Give(a1);
    GameObject& b = pool.Take(*templateB, parent);
    EXPECT_NE(&b, &a1) << "a copy of one template is never handed out for another";
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(&pool.Take(*templateA, parent), &a1);
    EXPECT_EQ(pool.outCount(), 3u);
    EXPECT_EQ(pool.idleCount(), 0u);
}

// What the pool cannot hand out again is destroyed at the frame's end like
// any dropped object: a stranger, or a copy whose template is gone.
TEST_F(ObjectPoolTest, StrangersAndOrphanedCopiesAreDestroyed)
{
    struct Case
    {
        const char* what;
        bool fromPool;
        bool templateGone;
    };
    for (const Case c : {Case{"a stranger", false, false}, Case{"an orphan", true, true}})
    {
        SCOPED_TRACE(c.what);
        GameObject& tmpl = Instantiate(MarkedPrefab("c"));
        GameObject& copy = c.fromPool ? pool.Take(tmpl, parent) : Instantiate(tmpl, parent);
        Handle<GameObject> kept = copy;
        if (c.templateGone)
            Destroy(tmpl);
        Frames(1);
        pool.Give(copy);
        Frames(1);
        EXPECT_EQ(kept.Get(), nullptr);
        EXPECT_EQ(pool.idleCount(), 0u);
    }
}

}  // namespace
