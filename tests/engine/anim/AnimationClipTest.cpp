// Clips: eased curves, the tracks they write under the animator, and events
// fired once per pass.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

// One point on an ease: `at` is the fraction of the segment's time, `expected` the fraction of its
// value change reached there.
struct EaseCase
{
    Ease ease;
    float at;
    float expected;
};

class EasingTest : public ::testing::TestWithParam<EaseCase>
{
};

TEST_P(EasingTest, CurveSegmentFollowsItsEase)
{
    const EaseCase k = GetParam();
    // A segment from 2 to 4 starting at t = 1, so time and value offsets both matter.
    const AnimationCurve curve({{1.0f, 2.0f, k.ease}, {3.0f, 4.0f}});
    // For EaseIn at 0.5 the curve is read at time 2 and must give 2 + 2 * 0.25 = 2.5.
    EXPECT_NEAR(curve.Evaluate(1.0f + 2.0f * k.at), 2.0f + 2.0f * k.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EasingTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::EaseIn, 0.5f, 0.25f},
                      EaseCase{Ease::EaseOut, 0.5f, 0.75f},
                      EaseCase{Ease::EaseInOut, 0.25f, 0.125f},
                      EaseCase{Ease::EaseInOut, 0.75f, 0.875f}, EaseCase{Ease::Step, 0.99f, 0.0f},
                      EaseCase{Ease::Step, 1.0f, 1.0f}, EaseCase{Ease::SmoothStep, 0.25f, 0.15625f},
                      EaseCase{Ease::Back, 1.0f, 1.0f}, EaseCase{Ease::Back, 0.0f, 0.0f}));

// Scans the curve in steps of 0.01 for its highest point. A peak before 0.9 leaves time to come
// back to 1, the end value the table above checks.
TEST(EasingShapeTest, BackOvershootsThenSettles)
{
    float peak = 0.0f;
    float peakAt = 0.0f;
    for (int i = 0; i <= 100; ++i)
    {
        const float v = Easing::Apply(Ease::Back, i / 100.0f);
        if (v > peak)
        {
            peak = v;
            peakAt = i / 100.0f;
        }
    }
    EXPECT_GT(peak, 1.05f);  // a visible pop ...
    EXPECT_LT(peak, 1.15f);  // ... not a jump
    EXPECT_LT(peakAt, 0.9f);
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideItsKeysAndSortsThem)
{
    // The keys go in out of order and must act as 0:4, 1:0, 2:8. Halfway along the segments that
    // gives 2 (from 4 to 0) and 4 (from 0 to 8); unsorted keys would pair the wrong neighbours.
    AnimationCurve curve;
    curve.AddKey({2.0f, 8.0f});
    curve.AddKey({0.0f, 4.0f});
    curve.AddKey({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 8.0f);
}

// Builds the small tree the clip tests animate; the event tests below derive from it to use the
// same Make.
class AnimationClipTest : public testsupport::EngineFixture
{
protected:
    // An animator on "Root" with the child "Body/Tail"; `clip` is its only state.
    Animator& Make(std::shared_ptr<AnimationClip> clip)
    {
        GameObject& root = GameObject::Create("Root");
        GameObject& body = GameObject::Create("Body", &root.transform());
        tail = &GameObject::Create("Tail", &body.transform());
        // "NormalizedTime" is declared for the clips that carry a parameter track; the others
        // leave it alone. The state takes over this copy of the pointer, so a test can go on using
        // its own.
        auto c = std::make_shared<AnimatorController>();
        c->AddFloat("NormalizedTime");
        c->AddState("Play", std::move(clip));
        return root.AddComponent<Animator>(c);
    }
    // Set anew by each Make call, and null before the first.
    GameObject* tail = nullptr;
};

TEST_F(AnimationClipTest, PlayAtNormalizedTimeSamplesTheClipThere)
{
    // The clip lasts 2 s, so normalized n is clip time 2n. At n = 0.25 the position is 10 * 0.25 =
    // 2.5, and the eased rotation is 90 * 0.0625 = 5.625.
    auto clip = std::make_shared<AnimationClip>("jump_pre", 2.0f);
    clip->AddTrack("Body/Tail", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 2, 10));
    clip->AddTrack("Body/Tail", AnimatedProperty::RotationZ,
                   AnimationCurve::Linear(0, 0, 2, 90, Ease::EaseIn));
    Animator& anim = Make(clip);
    Frames(1);
    // The order jumps back and forth on purpose: each sample must depend on n alone, not on the
    // one before. At n = 1 the one-shot clip must hold its end and not wrap to 0.
    for (float n : {0.25f, 0.0f, 1.0f, 0.5f})
    {
        SCOPED_TRACE(n);
        anim.Play("Play", 0, n);  // what the slingshot does each frame of the aim
        // The frame after Play samples at exactly n; its own length is not added, as the last
        // check in the loop shows.
        Frames(1);
        EXPECT_FLOAT_EQ(tail->transform().localPosition().y, 10.0f * n);
        EXPECT_FLOAT_EQ(tail->transform().localRotation(), 90.0f * n * n);
        EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, n);
    }
}

TEST_F(AnimationClipTest, TracksWriteTheirPropertiesAndLeaveTheRest)
{
    auto clip = std::make_shared<AnimationClip>("pickup", 1.0f);
    clip->AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    clip->AddTrack("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, -4));
    clip->AddTrack("Body/Tail", AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 1, 0));
    // With Step the value stays 1 until 0.75 and then drops to 0; a linear segment would pass
    // through values between on and off.
    clip->AddTrack("Body", AnimatedProperty::Active,
                   AnimationCurve({{0.0f, 1.0f, Ease::Step}, {0.75f, 0.0f}}));
    clip->AddParameterTrack("NormalizedTime", AnimationCurve::Linear(0, 0, 1, 1));
    Animator& anim = Make(clip);
    auto& tint = tail->AddComponent<animtest::FakeTint>();
    // Starting values that differ from the tracks' results, so the checks can tell written
    // components from kept ones. The tracks replace a value and do not add to it: x becomes -2,
    // not 5 - 2.
    anim.transform().SetLocalPosition({5, 6, 7});
    anim.transform().SetLocalScale({1, 2, 1});

    anim.Play("Play", 0, 0.5f);
    Frames(1);
    const Vector3 p = anim.transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, -2.0f);
    EXPECT_FLOAT_EQ(p.y, 6.0f);  // untouched components keep their values
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().y, 2.0f);
    EXPECT_FLOAT_EQ(tint.color.a, 0.5f);
    EXPECT_FLOAT_EQ(tint.color.g, 0.4f);  // an alpha track keeps the tint
    EXPECT_FLOAT_EQ(anim.GetFloat("NormalizedTime"), 0.5f);
    EXPECT_TRUE(tail->activeInHierarchy());

    // Past 0.75 "Body" is off, yet the alpha track below it must still reach 1 - 0.8 = 0.2.
    anim.Play("Play", 0, 0.8f);
    Frames(1);
    EXPECT_FALSE(tail->activeInHierarchy());  // its parent "Body" went off at 0.75
    EXPECT_NEAR(anim.GetFloat("NormalizedTime"), 0.8f, 1e-6f);
    EXPECT_NEAR(tint.color.a, 0.2f, 1e-6f);  // inactive targets are still written
}

TEST_F(AnimationClipTest, ColourAndSpriteTracks)
{
    auto a = animtest::FakeSprite(1);
    auto b = animtest::FakeSprite(2);
    auto clip = std::make_shared<AnimationClip>("switch", 1.0f);
    // The later key comes first here, so the colour track must sort its keys too. At 0.25 the mix
    // is a quarter of the way from opaque black to clear white: 0.25 in each colour channel and
    // 0.75 alpha.
    clip->AddColorTrack("Body/Tail", {{1.0f, Color(1, 1, 1, 0)}, {0.0f, Color(0, 0, 0, 1)}});
    clip->AddSpriteTrack("Body/Tail", {{0.0f, a}, {0.5f, b}});
    Animator& anim = Make(clip);
    auto& tint = tail->AddComponent<animtest::FakeTint>();
    auto& sprite = tail->AddComponent<animtest::FakeSpriteHolder>();

    anim.Play("Play", 0, 0.25f);
    Frames(1);
    EXPECT_EQ(tint.color, Color(0.25f, 0.25f, 0.25f, 0.75f));
    EXPECT_EQ(sprite.sprite, a);
    // Ten frames of 1/60 s bring the clip to about 0.42. A track that set its sprite on each
    // sample would count eleven swaps here.
    Frames(10);  // still before 0.5: no new swaps
    EXPECT_EQ(sprite.swaps, 1);
    anim.Play("Play", 0, 0.5f);
    Frames(1);
    EXPECT_EQ(sprite.sprite, b);
    EXPECT_EQ(sprite.swaps, 2);
}

TEST_F(AnimationClipTest, TargetsAreLookedUpByPathOnEverySample)
{
    // The clip loops so that it is still being sampled however many frames the test runs.
    auto clip = std::make_shared<AnimationClip>("wing", 1.0f, true);
    clip->AddTrack("Body/Wing", AnimatedProperty::PositionX, AnimationCurve::Constant(7));
    Animator& anim = Make(clip);
    Frames(2);  // no "Wing" yet: nothing to write, nothing breaks

    Transform* body = anim.transform().Find("Body");
    GameObject& wing = GameObject::Create("Wing", body);
    Frames(1);
    EXPECT_FLOAT_EQ(wing.transform().localPosition().x, 7.0f);

    // A replacement under the same name is picked up, the destroyed one dropped.
    Destroy(wing);
    // A frame with the target gone again comes between the two, so the track has to cope with
    // losing what it had found.
    Frames(1);
    GameObject& second = GameObject::Create("Wing", body);
    Frames(1);
    EXPECT_FLOAT_EQ(second.transform().localPosition().x, 7.0f);
}

// After a first sample has found its targets, the tree changes; the next
// frame's sample writes to whatever the track's path and type name now.
TEST_F(AnimationClipTest, TargetsFollowRenamesReorderingAndComponentsAddedOrDestroyed)
{
    struct Case
    {
        const char* what;
        // Changes the tree under "Root/Body"; returns the object that should
        // be written now, or null for none.
        std::function<GameObject*(GameObject& body, GameObject& target)> change;
    };
    // Each case runs on a fresh tree whose target has already been written once, so a lookup kept
    // from that first sample would show up as a write to the wrong object.
    const Case cases[] = {
        {"target renamed away",
         [](GameObject&, GameObject& target) -> GameObject*
         {
             target.SetName("Stump");
             return nullptr;
         }},
        {"another object renamed to the path",
         [](GameObject& body, GameObject& target)
         {
             target.SetName("Stump");
             // Made under another name and given its tint first, so that the rename alone brings
             // it onto the path.
             GameObject& other = GameObject::Create("Other", &body.transform());
             other.AddComponent<animtest::FakeTint>();
             other.SetName("Tail");
             return &other;
         }},
        {"a namesake moved in front of it",
         [](GameObject& body, GameObject&)
         {
             GameObject& twin = GameObject::Create("Tail", &body.transform());
             twin.AddComponent<animtest::FakeTint>();
             // Of two children with the same name the first in sibling order is the one the path
             // finds; a new child comes last, so it has to be moved.
             twin.transform().SetAsFirstSibling();
             return &twin;
         }},
        {"target moved under another parent",
         [](GameObject&, GameObject& target) -> GameObject*
         {
             // The target keeps its name and stays alive, so a write through an old pointer would
             // still be seen.
             target.transform().SetParent(nullptr);
             return nullptr;
         }},
        {"its tint destroyed, a new one added",
         [](GameObject&, GameObject& target)
         {
             Destroy(*target.GetComponent<animtest::FakeTint>());
             return &target;  // written again once the new one is there (below)
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto clip = std::make_shared<AnimationClip>("fade", 1.0f, true);
        clip->AddTrack("Body/Tail", AnimatedProperty::PositionX, AnimationCurve::Constant(7));
        clip->AddColorTrack("Body/Tail", {{0.0f, Color(1, 0, 0, 1)}});
        Animator& anim = Make(clip);
        GameObject& body = anim.transform().Find("Body")->gameObject();
        tail->AddComponent<animtest::FakeTint>();
        Frames(1);
        ASSERT_FLOAT_EQ(tail->transform().localPosition().x, 7.0f);

        GameObject* old = tail;
        // Clears the value of the first sample, so a 7 found later can only come from a new write.
        old->transform().SetLocalPosition({0, 0, 0});
        GameObject* now = c.change(body, *old);
        Frames(1);
        // True for the destroyed tint alone: the frame above has run without the component, and
        // the one added now must be picked up by the next sample.
        if (now == old && !old->GetComponent<animtest::FakeTint>())
        {
            auto& fresh = old->AddComponent<animtest::FakeTint>();
            Frames(1);
            EXPECT_EQ(fresh.color, Color(1, 0, 0, 1));
        }
        // An object no longer on the path must keep the 0 set above.
        if (now != old)
        {
            EXPECT_FLOAT_EQ(old->transform().localPosition().x, 0.0f);
        }
        if (now)
        {
            EXPECT_FLOAT_EQ(now->transform().localPosition().x, 7.0f);
            EXPECT_EQ(now->GetComponent<animtest::FakeTint>()->color, Color(1, 0, 0, 1));
        }
        // Clears the engine so the next case does not meet this one's objects; the next Make
        // points `tail` at a new target.
        Engine::Instance().Reset();
    }
}

struct EventCase
{
    const char* what;
    bool loop;
    float eventTime;
    std::vector<float> steps;  // evaluation lengths after entering at 0
    int calls;
};

// Takes the tree and Make from the clip fixture and adds the table's parameter.
class AnimationEventTest : public AnimationClipTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(AnimationEventTest, FiresOncePerPass)
{
    const EventCase k = GetParam();
    int calls = 0;
    auto clip = std::make_shared<AnimationClip>("crack", 1.0f, k.loop);
    clip->AddEvent(k.eventTime, [&calls](Animator&) { ++calls; });
    Animator& anim = Make(clip);
    // Enters the state at time 0 without advancing, which is where an event at the very start
    // fires. Calling Evaluate directly gives the exact step lengths of the table, free of the
    // frame length.
    anim.Evaluate(0.0f);
    for (float dt : k.steps) anim.Evaluate(dt);
    EXPECT_EQ(calls, k.calls) << k.what;
}

// The counts follow from the times crossed. Five steps of 0.5 reach 2.5 and cross 0.25, 1.25 and
// 2.25, so 3 calls; a single step of 2.6 crosses the same three. Four steps of 0.6 reach 2.4: an
// event at the start fires on entry, at 1 and at 2, while one at the end fires at 1 and 2 only. An
// event a step lands on fires in that step and not again in the next.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationEventTest,
    ::testing::Values(
        EventCase{"small steps over one pass", false, 0.25f, {0.1f, 0.1f, 0.1f, 0.1f}, 1},
        EventCase{"a frame lands exactly on it", false, 0.25f, {0.25f, 0.25f}, 1},
        EventCase{"one step jumps past it", false, 0.25f, {0.9f}, 1},
        EventCase{"a one-shot clip played on", false, 0.25f, {1.0f, 1.0f, 1.0f}, 1},
        EventCase{"not reached yet", false, 0.25f, {0.2f}, 0},
        EventCase{"every loop", true, 0.25f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 3},
        EventCase{"one step over three passes", true, 0.25f, {2.6f}, 3},
        EventCase{"at the start: on entry and each wrap", true, 0.0f, {0.6f, 0.6f, 0.6f, 0.6f}, 3},
        EventCase{"at the end of a loop", true, 1.0f, {0.6f, 0.6f, 0.6f, 0.6f}, 2},
        EventCase{"at the start of a one-shot", false, 0.0f, {0.5f, 0.5f}, 1}));

// Keeps the argument of each call, so a test can check both the order and the number of calls.
struct CrackSound : Component
{
    void PlayCrack(int crackNum) { played.push_back(crackNum); }
    std::vector<int> played;
};

TEST_F(AnimationClipTest, EventCallsAComponentOfTheAnimatedTree)
{
    auto clip = std::make_shared<AnimationClip>("warn", 5.0f);
    // The event names a member function and its argument, not an object; the component is found in
    // the animated tree when the event fires, so it can be added after the clip is built. The
    // later event is added first to test the sorting.
    clip->AddEvent(4.0f, AnimationEvent::Call(&CrackSound::PlayCrack, 2), "crack 2");
    clip->AddEvent(1.0f, AnimationEvent::Call(&CrackSound::PlayCrack, 0), "crack 0");
    Animator& anim = Make(clip);
    auto& sound = tail->AddComponent<CrackSound>();
    tail->SetActive(false);  // found even when inactive
    anim.SetSpeed(2.0f);
    Frames(150);  // 2.5 s at speed 2: the whole clip
    EXPECT_EQ(sound.played, (std::vector<int>{0, 2}));
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].name, "crack 0");  // kept in time order
}

TEST_F(AnimationClipTest, PlayJumpingPastAnEventDoesNotFireIt)
{
    int calls = 0;
    auto clip = std::make_shared<AnimationClip>("gem", 1.0f);
    clip->AddEvent(0.5f, [&calls](Animator&) { ++calls; });
    Animator& anim = Make(clip);
    // One frame puts the clip just past its start, well before the event at 0.5.
    Frames(1);
    anim.Play("Play", 0, 0.9f);
    // Ten frames are enough to run from 0.9 to the end, and a one-shot clip makes no second pass
    // that could reach 0.5.
    Frames(10);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimationClipTest, EventThatDeactivatesItsObjectEndsTheEvaluationCleanly)
{
    // The item's "Pickup" ends by hiding the item; showing it again starts over.
    auto clip = std::make_shared<AnimationClip>("pickup", 0.5f);
    clip->AddTrack("", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 0.5f, 0));
    clip->AddEvent(0.5f, [](Animator& a) { a.gameObject().SetActive(false); });
    Animator& anim = Make(clip);
    // Forty frames are about 0.67 s, enough to reach the event at 0.5 s. The scale of 0 checked
    // below shows that the end of the track was written although the event switched the object
    // off.
    Frames(40);
    EXPECT_FALSE(anim.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 0.0f);
    anim.gameObject().SetActive(true);
    // The first frame after showing it enters the state at 0 without advancing, so the scale is
    // back at its first key, 1.
    Frames(1);
    EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().x, 1.0f);
}

}  // namespace
