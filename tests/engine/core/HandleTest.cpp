// Handles read null once their target is gone, whichever way it goes: a
// destroy in the middle of a frame, a scene reload, a pool handing the object
// out again. The reads below would touch freed memory with plain pointers
// (the sanitizer build turns that into a failure).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

class Marker : public Component
{
public:
    int value = 7;
};

// Destroys its target in Update, the way a pick-up or a collapsing pole goes.
class Destroyer : public Component
{
public:
    Handle<GameObject> target;
    void Update() override
    {
        if (GameObject* t = target.Get())
            Destroy(*t);
    }
};

// Reads the marker it remembers every frame, after the destroyer has run.
class Watcher : public Component
{
public:
    Handle<Marker> marker;
    std::vector<int> seen;  // the value read, or -1 once it is gone
    void LateUpdate() override { seen.push_back(marker ? marker->value : -1); }
};

class HandleTest : public testsupport::EngineFixture
{
};

TEST_F(HandleTest, ANullHandleReadsNull)
{
    Handle<GameObject> none;
    Handle<Marker> alsoNone = nullptr;
    EXPECT_EQ(none.Get(), nullptr);
    EXPECT_FALSE(alsoNone);
}

TEST_F(HandleTest, AnObjectDestroyedMidFrameIsThereToTheFrameEndAndGoneAfter)
{
    GameObject& victim = GameObject::Create("victim");
    Marker& marker = victim.AddComponent<Marker>();
    GameObject& child = GameObject::Create("child", &victim.transform());
    Handle<GameObject> childHandle = child;
    Watcher& watcher = GameObject::Create("watcher").AddComponent<Watcher>();
    watcher.marker = marker;
    Frames(1);
    ASSERT_EQ(watcher.seen, (std::vector<int>{7}));

    GameObject::Create("destroyer").AddComponent<Destroyer>().target = victim;
    Frames(1);  // the destroy is asked in Update, carried out at the frame's end
    Frames(2);
    EXPECT_EQ(watcher.seen, (std::vector<int>{7, 7, -1, -1}));
    EXPECT_EQ(childHandle.Get(), nullptr) << "the children go with their parent";
}

TEST_F(HandleTest, ATransformsHandleIsItsObjectsAndGoesWithIt)
{
    GameObject& holder = GameObject::Create("holder");
    Handle<Transform> transform = holder.transform();
    EXPECT_EQ(transform.Get(), &holder.transform());
    GameObject::Create("destroyer").AddComponent<Destroyer>().target = holder;
    Frames(1);
    EXPECT_EQ(transform.Get(), nullptr);
}

TEST_F(HandleTest, ASceneReloadLeavesHandlesIntoTheOldSceneNull)
{
    SceneManager::AddToBuild(
        "Level", [](std::vector<SceneSlice>& slices)
        { slices.push_back([] { GameObject::Create("panel").AddComponent<Marker>(); }); });
    SceneManager::LoadScene("Level");
    Frames(1);
    GameObject& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Watcher& watcher = keeper.AddComponent<Watcher>();
    GameObject* firstPanel = GameObject::Find("panel");
    ASSERT_NE(firstPanel, nullptr);
    watcher.marker = firstPanel->GetComponent<Marker>();
    Frames(1);

    SceneManager::LoadScene("Level");
    Frames(2);
    ASSERT_GE(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen.front(), 7);
    EXPECT_EQ(watcher.seen.back(), -1) << "the new scene's panel is another object";
    EXPECT_NE(GameObject::Find("panel"), nullptr);
}

TEST_F(HandleTest, WhileASceneIsBuiltFindersDoNotSeeTheOutgoingScene)
{
    // What each build found under the name "group": the old scene's object
    // would be freed a moment later.
    static std::vector<bool> foundOld;
    foundOld.clear();
    SceneManager::AddToBuild("Level",
                             [](std::vector<SceneSlice>& slices)
                             {
                                 slices.push_back(
                                     []
                                     {
                                         foundOld.push_back(GameObject::Find("group") != nullptr);
                                         foundOld.push_back(FindObjectOfType<Marker>() != nullptr);
                                         GameObject::Create("group").AddComponent<Marker>();
                                     });
                             });
    SceneManager::LoadScene("Level");
    Frames(1);
    SceneManager::LoadScene("Level");
    Frames(1);
    EXPECT_EQ(foundOld, (std::vector<bool>{false, false, false, false}));
    EXPECT_NE(GameObject::Find("group"), nullptr) << "after the build, the new scene is searched";
}

TEST_F(HandleTest, ASlotReusedByANewObjectDoesNotReviveAnOldHandle)
{
    std::vector<Handle<GameObject>> old;
    std::vector<Handle<Marker>> oldMarkers;
    for (int i = 0; i < 8; ++i)
    {
        GameObject& o = GameObject::Create("a");
        old.push_back(o);
        oldMarkers.push_back(o.AddComponent<Marker>());
    }
    for (auto& h : old) Destroy(*h);
    Frames(1);
    std::vector<Handle<GameObject>> fresh;
    for (int i = 0; i < 16; ++i) fresh.push_back(GameObject::Create("b"));
    for (auto& h : old) EXPECT_EQ(h.Get(), nullptr);
    for (auto& h : oldMarkers) EXPECT_EQ(h.Get(), nullptr);
    // The new objects took the freed slots: same indices, later generations.
    int reused = 0;
    for (auto& f : fresh)
    {
        EXPECT_NE(f.Get(), nullptr);
        for (auto& o : old) reused += o.id().index == f.id().index ? 1 : 0;
        for (auto& o : oldMarkers) reused += o.id().index == f.id().index ? 1 : 0;
    }
    EXPECT_EQ(reused, 16);
}

TEST_F(HandleTest, APooledObjectHandedOutAgainIsANewTargetForHandles)
{
    GameObject& item = GameObject::Create("item");
    Marker& marker = item.AddComponent<Marker>();
    GameObject& sparkle = GameObject::Create("sparkle", &item.transform());
    Handle<GameObject> firstLife = item;
    Handle<Marker> firstLifeMarker = marker;
    Handle<GameObject> firstLifeChild = sparkle;

    // Collected: back to the pool, then out again for the next course row.
    item.SetActive(false);
    item.Renew();
    item.SetActive(true);
    EXPECT_EQ(firstLife.Get(), nullptr);
    EXPECT_EQ(firstLifeMarker.Get(), nullptr);
    EXPECT_EQ(firstLifeChild.Get(), nullptr);
    Handle<Marker> secondLife = marker;
    EXPECT_EQ(secondLife.Get(), &marker);
}

}  // namespace
