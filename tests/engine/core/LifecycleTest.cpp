/*
 * Runs the engine's frame loop a few frames at a time and checks when component callbacks, scene
 * loads and destroys take place. Small components append their calls to one shared list, g_calls.
 * A typical test builds objects, runs frames through the fixture and compares what Take returns.
 * Take also empties the list, so a comparison covers what happened since the previous Take, and a
 * bare call throws away the noise of the setup. Tests of loading, finding and transforms mostly
 * ask the engine directly instead.
 */
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{
// One list for all objects, so the order of calls between different objects can be compared as
// well as the order within one. It outlives the tests, which is why the fixture clears it.
std::vector<std::string> g_calls;

// Records every lifecycle call as "<object>.<callback>".
class Recorder : public Component
{
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { g_calls.push_back(name() + "." + what); }
};

// Creates an object named "late" from its own Update, once.
class Spawner : public Component
{
public:
    void Update() override
    {
        if (done_)
            return;
        // Without this flag another object would appear each frame. The creation falls inside a
        // running Update pass, which is the case the test needs.
        done_ = true;
        GameObject::Create("late").AddComponent<Recorder>();
    }

private:
    bool done_ = false;
};

class LifecycleTest : public testsupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        g_calls.clear();
    }
    std::vector<std::string> Take()
    {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
};

using Calls = std::vector<std::string>;

// Callbacks go object by object, parent first, with OnEnable straight after Awake. Start is held
// back until the next frame, and from there each step runs through both objects before the
// following step begins.
TEST_F(LifecycleTest, SceneLoadAwakesWholeTreeBeforeFirstFrame)
{
    SceneManager::AddToBuild(
        "Level",
        [](std::vector<SceneSlice>& slices)
        {
            slices.push_back(
                []
                {
                    auto& parent = GameObject::Create("a");
                    parent.AddComponent<Recorder>();
                    GameObject::Create("b", &parent.transform()).AddComponent<Recorder>();
                });
        });
    SceneManager::LoadScene("Level");
    Frames(1);  // the load happens at the end of this frame
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    // Two frames hold the first 0.02 s fixed step: Start comes before it.
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                             "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

// An object made during Update wakes at once but takes no further part in that frame: not even
// LateUpdate, which comes later, reaches it. Its Start opens the next frame.
TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdate)
{
    GameObject::Create("spawner").AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
    Frames(1);
    auto calls = Take();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "late.Start");
    EXPECT_EQ(calls[1], "late.FixedUpdate");
    EXPECT_EQ(calls[2], "late.Update");
}

// 60 frames are one second, which holds 50 fixed steps of 0.02 s. The frame before the count is
// too short for a step of its own: it leaves 1/60 s over, and 61/60 s still holds 50 whole steps.
TEST_F(LifecycleTest, FixedUpdateRunsFiftyTimesPerSecondAndNeverAtTimeScaleZero)
{
    auto& go = GameObject::Create("f");
    go.AddComponent<Recorder>();
    Frames(1);
    Take();
    Frames(60);
    auto count = [](const Calls& c)
    { return std::count(c.begin(), c.end(), std::string("f.FixedUpdate")); };
    EXPECT_EQ(count(Take()), 50);
    // Frames keep running, but no scaled time builds up for a fixed step to use.
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(count(Take()), 0);
}

TEST_F(LifecycleTest, DeactivationReachesTheSubtreeAndReactivationDoesNotAwakeAgain)
{
    auto& parent = GameObject::Create("p");
    parent.AddComponent<Recorder>();
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>();
    Frames(1);
    Take();

    // OnDisable arrives inside this call, with no frame needed, and goes down to the child. The
    // child's own flag stays on, so activeSelf and activeInHierarchy differ until the parent
    // returns.
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Frames(1);
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    // No Awake in the list: it belongs to the first activation alone.
    EXPECT_EQ(Take(), (Calls{"p.OnEnable", "c.OnEnable"}));
}

// Components with only some of the steps, beside ones with all of them.
class UpdateOnly : public Component
{
public:
    void Update() override { g_calls.push_back(name() + ".Update"); }
};
class LateOnly : public Component
{
public:
    void LateUpdate() override { g_calls.push_back(name() + ".LateUpdate"); }
};

TEST_F(LifecycleTest, EachStepKeepsActivationOrderThroughDestroysAndReactivation)
{
    auto& a = GameObject::Create("a");
    a.AddComponent<Recorder>();
    auto& b = GameObject::Create("b");
    b.AddComponent<UpdateOnly>();
    GameObject::Create("c").AddComponent<LateOnly>();
    GameObject::Create("d").AddComponent<Recorder>();
    // One frame of steps, without the fixed ones (they come when time has them).
    auto frame = [this]
    {
        // Drops calls recorded since the last frame, such as the OnDisable of a SetActive between
        // two frames.
        Take();
        Frames(1);
        Calls steps;
        // The search for Update lets both Update and LateUpdate through and leaves out Start and
        // the enable callbacks. FixedUpdate matches as well, so it is sorted out separately.
        for (const std::string& call : Take())
            if (call.find("Update") != std::string::npos && call.find("Fixed") == std::string::npos)
                steps.push_back(call);
        return steps;
    };
    frame();  // Start
    const Calls all{"a.Update",     "b.Update",     "d.Update",
                    "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"};
    EXPECT_EQ(frame(), all);
    EXPECT_EQ(frame(), all);  // the same once those without a step have left its list

    a.SetActive(false);
    // Just a is missing. The others keep their order, and c still shows up in the late pass alone.
    EXPECT_EQ(frame(), (Calls{"b.Update", "d.Update", "c.LateUpdate", "d.LateUpdate"}));
    a.SetActive(true);
    EXPECT_EQ(frame(), all);  // back in its own place, not at the end

    Destroy(b);
    frame();  // its last frame
    GameObject::Create("e").AddComponent<Recorder>();
    frame();  // e starts
    // With b gone the rest close up without changing places, and e, activated last, comes at the
    // end of both passes.
    EXPECT_EQ(frame(), (Calls{"a.Update", "d.Update", "e.Update", "a.LateUpdate", "c.LateUpdate",
                              "d.LateUpdate", "e.LateUpdate"}));
}

// From its Update, shows or hides the objects it is given, once.
class Toggler : public Component
{
public:
    // Plain pointers, so the targets must still exist when Update runs with show set.
    std::vector<GameObject*> targets;
    int show = -1;  // 1 shows, 0 hides, -1 does nothing
    void Update() override
    {
        g_calls.push_back(name() + ".Update");
        for (GameObject* o : targets)
            if (show >= 0)
                o->SetActive(show == 1);
        // Back to doing nothing, so one request acts in one frame.
        show = -1;
    }
};

// The order is p, t, z, x, and t changes p and x in the middle of the pass. What lies behind t has
// had its turn, so a change to it shows a frame later. What lies ahead of t feels the change in
// the same frame.
TEST_F(LifecycleTest, ObjectsShownOrHiddenDuringUpdatesAreSteppedOnlyAheadOfThePass)
{
    auto& p = GameObject::Create("p");
    p.AddComponent<Recorder>();
    auto& t = GameObject::Create("t").AddComponent<Toggler>();
    GameObject::Create("z").AddComponent<Recorder>();
    auto& x = GameObject::Create("x");
    x.AddComponent<Recorder>();
    t.targets = {&p, &x};  // one before it, one after it
    auto updates = [this]
    {
        Take();
        Frames(1);
        Calls steps;
        // The 7 is the length of .Update. The dot is part of the match, which shuts out LateUpdate
        // and FixedUpdate, and the size check keeps size() - 7 from wrapping around on a short
        // string.
        for (const std::string& call : Take())
            if (call.size() > 7 && call.compare(call.size() - 7, 7, ".Update") == 0)
                steps.push_back(call);
        return steps;
    };
    updates();  // Start
    t.show = 0;
    // p ran before it was hidden, while x was hidden before its turn.
    EXPECT_EQ(updates(), (Calls{"p.Update", "t.Update", "z.Update"}));
    EXPECT_EQ(updates(), (Calls{"t.Update", "z.Update"}));
    t.show = 1;
    // x is shown ahead of the pass and updated at once. p is shown behind it and has to wait for
    // the next frame.
    EXPECT_EQ(updates(), (Calls{"t.Update", "z.Update", "x.Update"}));
    EXPECT_EQ(updates(), (Calls{"p.Update", "t.Update", "z.Update", "x.Update"}));
}

// Neither AddComponent nor the two frames wake the component. Awake and OnEnable come together
// with the first activation, inside SetActive.
TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesOnlyWhenActivated)
{
    auto& go = GameObject::Create("i");
    go.SetActive(false);
    go.AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"i.Awake", "i.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    auto& go = GameObject::Create("d");
    go.AddComponent<Recorder>();
    GameObject::Create("kid", &go.transform()).AddComponent<Recorder>();
    Frames(2);
    Take();
    // Marks the object and no more: no callback runs yet, and it can still be found by name.
    Destroy(go);
    EXPECT_NE(GameObject::Find("d"), nullptr);  // still there until the frame ends
    EXPECT_TRUE(Take().empty());
    Frames(1);
    auto calls = Take();
    // The frame still updates it; then OnDisable before OnDestroy, parent first.
    Calls tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Calls{"d.OnDisable", "kid.OnDisable", "d.OnDestroy", "kid.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("d"), nullptr);
    EXPECT_EQ(GameObject::Find("kid"), nullptr);
    // The kid was not destroyed by name, yet it has left the scene's list together with its
    // parent.
    EXPECT_TRUE(SceneManager::GetActiveScene().objects().empty());
}

// A tree and parts of it asked to go in the same frame, in every order:
// each object and component goes once, and what went with its parent is not
// visited again (the sanitizer build reads freed memory there otherwise).
TEST_F(LifecycleTest, ATreeAndItsPartsDestroyedInOneFrameGoOnceInAnyOrder)
{
    struct Case
    {
        const char* what;
        const char* order;  // p parent, k kid, c the kid's component, g grandkid
    };
    const Case cases[] = {
        {"the parent, then its kid", "pk"},
        {"the kid, then its parent", "kp"},
        {"the parent, then a grandkid", "pg"},
        {"the parent, then the kid's component", "pc"},
        {"the kid's component, then the parent", "cp"},
        {"the parent twice, the kid between", "pkp"},
        {"the kid's component twice, then the parent", "ccp"},
    };
    for (const Case& c : cases)
    {
        auto& parent = GameObject::Create("p");
        parent.AddComponent<Recorder>();
        auto& kid = GameObject::Create("k", &parent.transform());
        // Kept so that the kid's component can be destroyed on its own, apart from the object that
        // holds it.
        Recorder& kidRecorder = kid.AddComponent<Recorder>();
        auto& grandkid = GameObject::Create("g", &kid.transform());
        grandkid.AddComponent<Recorder>();
        Frames(1);
        Take();
        // All the requests of a case are made before a frame runs. Since destroying is deferred,
        // the references stay valid, even when the parent is asked for a second time as in pkp.
        for (const char* o = c.order; *o; ++o)
        {
            if (*o == 'p')
                Destroy(parent);
            else if (*o == 'k')
                Destroy(kid);
            else if (*o == 'g')
                Destroy(grandkid);
            else
                Destroy(kidRecorder);
        }
        Frames(1);
        Calls destroyed;
        // Keeps just the names ending in .OnDestroy, which is 10 characters long.
        for (const std::string& call : Take())
            if (call.size() > 10 && call.compare(call.size() - 10, 10, ".OnDestroy") == 0)
                destroyed.push_back(call);
        // The order of destruction may follow the order of the requests, and this test is about
        // the count. Once sorted, a callback that ran twice would show as an extra entry and a
        // skipped one as a gap.
        std::sort(destroyed.begin(), destroyed.end());
        EXPECT_EQ(destroyed, (Calls{"g.OnDestroy", "k.OnDestroy", "p.OnDestroy"})) << c.what;
        EXPECT_TRUE(SceneManager::GetActiveScene().objects().empty()) << c.what;
    }
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartWaitsForEnable)
{
    auto& go = GameObject::Create("e");
    auto& r = go.AddComponent<Recorder>();
    r.SetEnabled(false);
    // Throws away what was recorded up to the switch-off, so the frames after it must add nothing.
    Take();
    Frames(2);
    EXPECT_TRUE(Take().empty());
    r.SetEnabled(true);
    Frames(1);
    auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "e.OnEnable");
    // Start was still owed from before, because the component was disabled ahead of its first
    // frame. It comes after OnEnable.
    EXPECT_EQ(calls[1], "e.Start");
}

// The first copy is built from the prefab and the second from a live object, children included.
// Copying a copy adds the suffix again.
TEST_F(LifecycleTest, InstantiateNamesCopiesAfterTheTemplate)
{
    Prefab pole("Platform_1.4",
                [](GameObject& root)
                {
                    root.AddComponent<Recorder>();
                    GameObject::Create("Top", &root.transform());
                });
    GameObject& a = Instantiate(pole);
    GameObject& b = Instantiate(a);
    EXPECT_EQ(a.name(), "Platform_1.4(Clone)");
    EXPECT_EQ(b.name(), "Platform_1.4(Clone)(Clone)");
    EXPECT_NE(b.transform().Find("Top"), nullptr);
    // Four entries for two copies: the prefab itself wakes nothing, and the copies wake inside
    // Instantiate, before a frame has run.
    EXPECT_EQ(Take(),
              (Calls{"Platform_1.4(Clone).Awake", "Platform_1.4(Clone).OnEnable",
                     "Platform_1.4(Clone)(Clone).Awake", "Platform_1.4(Clone)(Clone).OnEnable"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesASceneChange)
{
    SceneManager::AddToBuild("One",
                             [](std::vector<SceneSlice>& s)
                             {
                                 s.push_back(
                                     []
                                     {
                                         DontDestroyOnLoad(GameObject::Create("keeper"));
                                         GameObject::Create("local");
                                     });
                             });
    SceneManager::AddToBuild("Two", [](std::vector<SceneSlice>& s)
                             { s.push_back([] { GameObject::Create("other"); }); });
    SceneManager::LoadScene("One");
    Frames(1);
    // Loads by number, counted from 0 in the order the scenes were added, so 1 is Two.
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("local"), nullptr);
    EXPECT_NE(GameObject::Find("other"), nullptr);
}

TEST_F(LifecycleTest, AsyncLoadBuildsOneSlicePerFrameAndWaitsForActivation)
{
    SceneManager::AddToBuild(
        "Big",
        [](std::vector<SceneSlice>& s)
        {
            // The slices run frames later, when this loop is long over, so they take i by value.
            for (int i = 0; i < 4; ++i)
                s.push_back(
                    [i]
                    { GameObject::Create("part" + std::to_string(i)).AddComponent<Recorder>(); });
        });
    AsyncOperation& op = SceneManager::LoadSceneAsync("Big");
    // Holds the finished scene back, so that the built but inactive state can be looked at.
    op.SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i)
    {
        Frames(1);
        progress.push_back(op.progress());
    }
    // Building counts for 0.9 of the progress: four slices add 0.9 / 4 = 0.225 each. It then stays
    // at 0.9 until activation is allowed, and the last tenth comes with the activation.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i;
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(GameObject::Find("part0"), nullptr);  // built but not yet part of the world
    EXPECT_TRUE(Take().empty());                    // nothing woke up yet
    op.SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_NE(GameObject::Find("part3"), nullptr);
    // Four objects with Awake and OnEnable each. Their Start waits for the next frame.
    EXPECT_EQ(Take().size(), 8u);
}

TEST_F(LifecycleTest, AsyncLoadFillsTheFramesBudgetWithSlices)
{
    // Cheap slices under a budget no frame can use up, then slices that each
    // outlast a budget of a millisecond: the clock cannot make either fail.
    struct Case
    {
        double budget;
        int sleepMs;
        std::vector<float> progress;
    };
    // Budgets are in seconds, and three slices add 0.3 each. An hour is enough for all three in
    // the first frame, giving 0.9 at once. A slice of 3 ms overruns 0.001 s, so the frame stops
    // after it, yet one slice still runs per frame and the load goes on.
    const Case cases[] = {
        {3600.0, 0, {0.9f, 0.9f}},
        {0.001, 3, {0.3f, 0.6f, 0.9f}},
    };
    int load = 0;
    for (const Case& c : cases)
    {
        // Scenes are looked up by name, so each case registers its own.
        const std::string name = "Load" + std::to_string(load++);
        const int sleepMs = c.sleepMs;
        SceneManager::AddToBuild(
            name,
            [sleepMs](std::vector<SceneSlice>& s)
            {
                for (int i = 0; i < 3; ++i)
                    s.push_back(
                        [sleepMs]
                        {
                            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
                            GameObject::Create("slice");
                        });
            });
        SceneManager::SetLoadBudget(c.budget);
        AsyncOperation& op = SceneManager::LoadSceneAsync(name);
        op.SetAllowSceneActivation(false);
        for (std::size_t frame = 0; frame < c.progress.size(); ++frame)
        {
            Frames(1);
            EXPECT_NEAR(op.progress(), c.progress[frame], 1e-6)
                << "budget " << c.budget << ", frame " << frame;
        }
        op.SetAllowSceneActivation(true);
        Frames(1);
        EXPECT_TRUE(op.isDone());
    }
    // The budget belongs to SceneManager and not to one load. It goes back to 0, where a frame
    // builds a single slice.
    SceneManager::SetLoadBudget(0.0);
}

TEST_F(LifecycleTest, TransformKeepsWorldPositionWhenReparented)
{
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({10, 0, 0});
    a.transform().SetLocalRotation(90);
    auto& b = GameObject::Create("b");
    b.transform().SetPosition({10, 1, 0});
    // The true keeps the world position and works out a new local one. Seen from a, b lies at (0,
    // 1), and undoing the turn of 90 degrees makes that (1, 0).
    b.transform().SetParent(&a.transform(), true);
    EXPECT_NEAR(b.transform().position().x, 10, 1e-5);
    EXPECT_NEAR(b.transform().position().y, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, 1, 1e-5);  // rotated frame: up is local +x
    auto& c = GameObject::Create("c");
    c.transform().SetLocalPosition({1, 0, 0});
    // The false keeps the local position and lets the world one change: (1, 0) turned by 90
    // degrees is (0, 1), and added to a's (10, 0) it gives (10, 1).
    c.transform().SetParent(&a.transform(), false);
    EXPECT_NEAR(c.transform().position().y, 1, 1e-5);
    EXPECT_EQ(a.transform().GetChild(1), &c.transform());
    // b was attached first and c second, so this swaps them.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(a.transform().GetChild(0), &c.transform());
}

}  // namespace

namespace
{
// Empty on purpose: the finders search by type and need nothing more. The unnamed namespace keeps
// it apart from a Marker in another test file.
class Marker : public Component
{
};

TEST_F(LifecycleTest, FindersSeeTheSceneBeingBuiltAndSkipInactiveObjects)
{
    SceneManager::AddToBuild(
        "Level",
        [](std::vector<SceneSlice>& s)
        {
            s.push_back([] { GameObject::Create("first").AddComponent<Marker>(); });
            s.push_back(
                []
                {
                    // A later slice finds what an earlier one made.
                    ASSERT_NE(GameObject::Find("first"), nullptr);
                    // A failed ASSERT here leaves the slice and not the test, so the hidden object
                    // would be missing and the counts below would fail as well.
                    ASSERT_NE(FindObjectOfType<Marker>(), nullptr);
                    auto& hidden = GameObject::Create("hidden");
                    hidden.AddComponent<Marker>();
                    hidden.SetActive(false);
                });
        });
    SceneManager::LoadScene("Level");
    Frames(1);
    std::vector<Marker*> all;
    FindObjectsOfType<Marker>(all);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    // The added true takes in inactive objects, so the hidden marker joins the first one. The
    // search by name below has no such switch and passes over it.
    FindObjectsOfType<Marker>(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}
}  // namespace
