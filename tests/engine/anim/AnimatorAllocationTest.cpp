// A running animator allocates nothing per frame: parameters, transitions,
// track lookups by path, events and behaviours all work on what exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include "support/AllocationCounter.h"

using testsupport::allocations;

using namespace engine;

namespace
{

// Makes each update of its state read and write a parameter, so that behaviours and parameter
// access are part of the measured frames.
class CountingBehaviour : public StateMachineBehaviour
{
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override
    {
        a.SetInteger(kTicks, a.GetInteger(kTicks) + 1);
    }
    // Hashed once at start-up; the update then needs no name lookup by string.
    static inline const std::uint32_t kTicks = Animator::StringToHash("Ticks");
};

class AnimatorAllocationTest : public testsupport::EngineFixture
{
};

TEST_F(AnimatorAllocationTest, SteadyFramesAllocateNothing)
{
    GameObject& root = GameObject::Create("Root");
    GameObject& body = GameObject::Create("Body", &root.transform());
    GameObject& tail = GameObject::Create("LongEnoughChildName", &body.transform());
    tail.AddComponent<animtest::FakeTint>();
    auto& sprite = tail.AddComponent<animtest::FakeSpriteHolder>();

    auto clip = std::make_shared<AnimationClip>("idle", 0.5f, true);
    const char* path = "Body/LongEnoughChildName";  // longer than any short-string buffer
    clip->AddTrack(path, AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 1));
    clip->AddTrack(path, AnimatedProperty::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 0));
    clip->AddColorTrack(path, {{0.0f, Color::white()}, {0.5f, Color::black()}});
    clip->AddSpriteTrack(path, {{0.0f, animtest::FakeSprite(1)}, {0.25f, animtest::FakeSprite(2)}});
    clip->AddParameterTrack("NormalizedTime", AnimationCurve::Linear(0, 0, 0.5f, 1));
    int events = 0;
    clip->AddEvent(0.1f, [&events](Animator&) { ++events; });

    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("NormalizedTime");
    c->AddInt("Ticks");
    c->AddTrigger("Jump");
    c->AddBool("Out");
    AnimatorState& idle = c->AddState("Idle", clip);
    AnimatorState& jump = c->AddState("Jump", clip);
    idle.AddStateMachineBehaviour(std::make_shared<CountingBehaviour>());
    // The trigger leads to "Jump", which comes back after two passes of the 0.5 s clip, about 60
    // frames, as "Out" stays false. Both states play the same clip, so the tracks run throughout.
    idle.AddTransition(jump).AddCondition(AnimatorConditionMode::If, 0, "Jump");
    jump.AddTransition(idle).SetExitTime(2.0f).AddCondition(AnimatorConditionMode::IfNot, 0, "Out");
    Animator& anim = root.AddComponent<Animator>(c);
    const std::uint32_t jumpId = Animator::StringToHash("Jump");

    // Warm-up: the first evaluations enter the state and may allocate what later frames reuse, so
    // they stay outside the count.
    for (int i = 0; i < 10; ++i) anim.Evaluate(1.0f / 60.0f);
    const long before = allocations;
    for (int i = 0; i < 600; ++i)
    {
        // Fires every 100 frames, which leaves time to return to "Idle" between jumps; both
        // transitions are therefore taken several times while counting.
        if (i % 100 == 0)
            anim.SetTrigger(jumpId);
        anim.Evaluate(1.0f / 60.0f);
    }
    // Compared before the other checks, so nothing but the loop lies between the two readings. The
    // checks after it guard against an animator that allocates nothing because it does nothing.
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(events, 10);  // the work really ran
    EXPECT_GT(sprite.swaps, 10);
    // Ticks grow in "Idle" alone, roughly 40 of each 100 frames, so 600 frames pass this limit
    // with room to spare.
    EXPECT_GT(anim.GetInteger("Ticks"), 100);
}

}  // namespace
