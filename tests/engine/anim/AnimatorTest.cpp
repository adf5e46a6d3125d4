// The state machine: parameters and conditions, triggers, exit times,
// behaviours, Play, speed, time modes and what deactivation does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace
{

// Length is in seconds. A clip made here has no tracks, so it moves nothing; tests that check a
// transform add their own.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false)
{
    return std::make_shared<AnimationClip>(name, length, loop);
}

class AnimatorTest : public testsupport::EngineFixture
{
protected:
    // The controller is shared, so several animators can run one state machine, each with its own
    // parameter values and current state. The returned reference is to the component on the new
    // object.
    Animator& Make(std::shared_ptr<AnimatorController> c)
    {
        return GameObject::Create("Animated").AddComponent<Animator>(std::move(c));
    }
    // Looks at layer 0 only. The name is a pointer that may be null, and the empty string then
    // makes a comparison fail instead of crashing the test.
    static std::string Current(const Animator& a)
    {
        const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
        return info.name ? *info.name : "";
    }
};

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    AnimatorState& a = c->AddState("A", Clip("a", 1, true));
    AnimatorState& b = c->AddState("B", Clip("b", 1, true));
    AnimatorState& third = c->AddState("C", Clip("c", 1, true));
    // Both transitions wait on the same trigger, so one SetTrigger could carry the animator from A
    // through B to C if the first transition did not use it up.
    a.AddTransition(b).AddCondition(AnimatorConditionMode::If, 0, "Go");
    b.AddTransition(third).AddCondition(AnimatorConditionMode::If, 0, "Go");
    Animator& anim = Make(c);

    Frames(2);
    EXPECT_EQ(Current(anim), "A");
    anim.SetTrigger("Go");
    Frames(5);
    // Had the trigger survived its transition, B would have gone on to C.
    EXPECT_EQ(Current(anim), "B");
    EXPECT_FALSE(anim.IsTriggerSet("Go"));

    anim.SetTrigger("Go");
    // One frame is enough: a trigger set between frames is seen by the very next evaluation.
    Frames(1);
    EXPECT_EQ(Current(anim), "C");
}

// Conditions keep where their parameter sits: one the controller gains later
// (after an animator looked for it in vain) is found then, at its own place.
TEST_F(AnimatorTest, AConditionFindsAParameterAddedAfterItWasFirstTested)
{
    auto c = std::make_shared<AnimatorController>();
    AnimatorState& a = c->AddState("A", Clip("a", 1, true));
    AnimatorState& b = c->AddState("B", Clip("b", 1, true));
    a.AddTransition(b).AddCondition(AnimatorConditionMode::Greater, 1, "Speed");
    Log::SetEcho(false);
    // This animator tests the condition while the controller has no Speed at all. The condition
    // counts as not met, and the failed lookup must not be remembered for good.
    Animator& early = Make(c);
    Frames(3);
    EXPECT_EQ(Current(early), "A");

    // Other goes in first so that Speed does not sit at the first place. A condition reading the
    // wrong place would see Other's 5, find it greater than 1 and leave A.
    c->AddFloat("Other");
    c->AddFloat("Speed");
    Animator& later = Make(c);
    later.SetFloat("Other", 5);
    Frames(3);
    EXPECT_EQ(Current(later), "A");  // only Speed counts
    later.SetFloat("Speed", 2);
    Frames(2);
    EXPECT_EQ(Current(later), "B");
    Log::SetEcho(true);
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilResetOrUsed)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Fall");
    c->AddBool("Ready");
    AnimatorState& idle = c->AddState("Idle");
    AnimatorState& armed = c->AddState("Armed");
    AnimatorState& fall = c->AddState("Fall");
    idle.AddTransition(armed).AddCondition(AnimatorConditionMode::If, 0, "Ready");
    armed.AddTransition(fall).AddCondition(AnimatorConditionMode::If, 0, "Fall");
    Animator& anim = Make(c);

    anim.SetTrigger("Fall");  // no way out of Idle uses it: it stays set
    Frames(3);
    EXPECT_TRUE(anim.IsTriggerSet("Fall"));
    anim.ResetTrigger("Fall");
    // Ready opens the way to Armed, whose only exit needs Fall. Had the reset above not cleared
    // the trigger, three frames would be enough to run on into Fall.
    anim.SetBool("Ready", true);
    Frames(3);
    EXPECT_EQ(Current(anim), "Armed");

    anim.SetTrigger("Fall");
    // Set and reset with no frame between them: no evaluation sees the trigger, so Armed stays.
    anim.ResetTrigger("Fall");
    Frames(2);
    EXPECT_EQ(Current(anim), "Armed");
}

// One row of the table: a parameter of the given type is set to value, then tested by mode against
// threshold.
struct ConditionCase
{
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    // The If and IfNot rows pass 0 here, since they ask only whether the parameter is set.
    float threshold;
    float value;  // written as bool (value != 0), int or float by type
    bool taken;
};

// Deriving from the fixture gives the table test Make and Current along with GetParam.
class AnimatorConditionTest : public AnimatorTest,
                              public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(AnimatorConditionTest, TransitionFollowsCondition)
{
    const ConditionCase k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("P", k.type);
    AnimatorState& from = c->AddState("From");
    AnimatorState& to = c->AddState("To");
    from.AddTransition(to).AddCondition(k.mode, k.threshold, "P");
    Animator& anim = Make(c);
    // Each type has its own setter. A trigger row with value 0 calls none, so it tests a trigger
    // that was not set.
    switch (k.type)
    {
        case AnimatorControllerParameterType::Bool:
            anim.SetBool("P", k.value != 0);
            break;
        case AnimatorControllerParameterType::Int:
            anim.SetInteger("P", static_cast<int>(k.value));
            break;
        case AnimatorControllerParameterType::Float:
            anim.SetFloat("P", k.value);
            break;
        case AnimatorControllerParameterType::Trigger:
            if (k.value != 0)
                anim.SetTrigger("P");
            break;
    }
    // To has no way out, so the second frame cannot spoil a transition taken in the first.
    Frames(2);
    EXPECT_EQ(Current(anim), k.taken ? "To" : "From");
}

using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;
// The rows sit on and beside the thresholds: Greater 0.5 refuses 0.5 and accepts 0.51. A float can
// hold 0.5 exactly, so the equal case is not blurred by rounding.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorConditionTest,
    ::testing::Values(
        ConditionCase{T::Bool, M::If, 0, 1, true}, ConditionCase{T::Bool, M::If, 0, 0, false},
        ConditionCase{T::Bool, M::IfNot, 0, 0, true}, ConditionCase{T::Bool, M::IfNot, 0, 1, false},
        ConditionCase{T::Trigger, M::If, 0, 0, false},
        ConditionCase{T::Int, M::Equals, 3, 3, true},  // "Direction" = Down
        ConditionCase{T::Int, M::Equals, 3, 2, false},
        ConditionCase{T::Int, M::NotEqual, 0, 0, false},
        ConditionCase{T::Int, M::NotEqual, 0, 4, true},
        ConditionCase{T::Int, M::Greater, 1, 1, false},  // strictly
        ConditionCase{T::Int, M::Greater, 1, 2, true}, ConditionCase{T::Int, M::Less, 1, 0, true},
        ConditionCase{T::Float, M::Greater, 0.5f, 0.5f, false},
        ConditionCase{T::Float, M::Greater, 0.5f, 0.51f, true},
        ConditionCase{T::Float, M::Less, 0.5f, 0.49f, true}));

TEST_F(AnimatorTest, ExitTimeOnAOneShotClipHoldsOnceReached)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Done");
    AnimatorState& slide = c->AddState("Slide", Clip("slide", 1.0f));
    AnimatorState& rest = c->AddState("Rest");
    // Exit time is a fraction of the clip's length, here the end of a 1 s clip. The transition
    // needs both the exit time and the condition.
    slide.AddTransition(rest).SetExitTime(1.0f).AddCondition(AnimatorConditionMode::If, 0, "Done");
    Animator& anim = Make(c);

    anim.Evaluate(0.0f);  // enters Slide
    anim.SetBool("Done", true);
    anim.Evaluate(0.5f);
    // 0.5 + 0.49 = 0.99, just short of the exit time, so Slide stays although Done is already
    // true.
    anim.Evaluate(0.49f);
    EXPECT_EQ(Current(anim), "Slide");
    anim.SetBool("Done", false);
    anim.Evaluate(0.5f);  // past its exit time, but the condition fails
    EXPECT_EQ(Current(anim), "Slide");
    anim.SetBool("Done", true);
    anim.Evaluate(0.01f);  // still reached: takes it now
    EXPECT_EQ(Current(anim), "Rest");
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsReachedOncePerPass)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Leave");
    AnimatorState& loop = c->AddState("Loop", Clip("loop", 1.0f, true));
    AnimatorState& next = c->AddState("Next");
    // On a loop the exit time is a point crossed in each pass: 0.5, 1.5, 2.5 and so on. The
    // condition has to hold in the evaluation that crosses it, unlike on a one-shot clip, where a
    // reached exit time stays reached.
    loop.AddTransition(next).SetExitTime(0.5f).AddCondition(AnimatorConditionMode::If, 0, "Leave");
    Animator& anim = Make(c);

    anim.Evaluate(0.0f);
    anim.Evaluate(0.7f);  // crossed 0.5 with the bool off
    anim.SetBool("Leave", true);
    // This step covers 0.7 to 1.4, which holds no crossing, so Leave being true is not enough.
    anim.Evaluate(0.7f);  // 1.4: waits for the next crossing
    EXPECT_EQ(Current(anim), "Loop");
    anim.Evaluate(0.2f);  // 1.6: crossed 1.5
    EXPECT_EQ(Current(anim), "Next");
}

TEST_F(AnimatorTest, ExitTimeWithoutConditionsEndsTheStateAtItsEnd)
{
    auto c = std::make_shared<AnimatorController>();
    AnimatorState& once = c->AddState("Once", Clip("once", 0.5f));
    AnimatorState& after = c->AddState("After");
    // With no condition added, reaching the exit time is all the transition needs.
    once.AddTransition(after).SetExitTime(1.0f);
    Animator& anim = Make(c);

    Frames(29);  // 29/60 s of a 0.5 s clip (the first frame enters at 0)
    EXPECT_EQ(Current(anim), "Once");
    // 32 frames in total, of which the first only enters the state: 31/60 s is about 0.517 s, past
    // the 0.5 s end.
    Frames(3);
    EXPECT_EQ(Current(anim), "After");
}

TEST_F(AnimatorTest, BehavioursEnterAndExitOnce)
{
    // The recorder writes into this vector, so it is declared first and outlives the behaviour,
    // the controller and the checks.
    std::vector<std::string> log;
    auto rec = std::make_shared<animtest::RecordingBehaviour>(log);
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Out");
    AnimatorState& in = c->AddState("In", Clip("in", 0.2f, true));
    AnimatorState& out = c->AddState("Out", Clip("out", 0.2f));
    // One recorder serves both states, which puts their calls in a single list and lets the test
    // check the order of exit and enter too.
    in.AddStateMachineBehaviour(rec);
    out.AddStateMachineBehaviour(rec);
    in.AddTransition(out).AddCondition(AnimatorConditionMode::If, 0, "Out");
    Animator& anim = Make(c);

    // A pass of 0.2 s takes 12 frames, so In wraps twice here. Wrapping must not count as leaving
    // and entering again.
    Frames(30);                // many passes of the looping In
    anim.Play("In", 0, 0.5f);  // re-playing the current state only moves its time
    Frames(3);
    anim.SetTrigger("Out");
    // Out lasts 12 frames and has no transition. Running past its end therefore adds no exit call.
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"enter In", "exit In", "enter Out"}));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsDestination)
{
    std::vector<std::string> log;
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Out");
    AnimatorState& in = c->AddState("In");
    AnimatorState& out = c->AddState("Out");
    out.AddStateMachineBehaviour(std::make_shared<animtest::RecordingBehaviour>(log));
    // The two conditions are opposites, so one of them holds in every frame, also while its
    // destination is already current. Without the rule tested here, Out would be entered anew each
    // frame.
    c->AddAnyStateTransition(out).AddCondition(AnimatorConditionMode::If, 0, "Out");
    c->AddAnyStateTransition(in).AddCondition(AnimatorConditionMode::IfNot, 0, "Out");
    Animator& anim = Make(c);

    anim.SetBool("Out", true);
    Frames(10);
    EXPECT_EQ(Current(anim), "Out");
    // Ten frames with the condition true gave a single enter call.
    EXPECT_EQ(log, std::vector<std::string>{"enter Out"});
    anim.SetBool("Out", false);
    Frames(1);
    EXPECT_EQ(Current(anim), "In");
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextEvaluationAndKeepsTimeWhenAsked)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Clip("idle", 1.0f, true));
    c->AddState("Crouch", Clip("crouch", 2.0f));
    Animator& anim = Make(c);
    // The first frame enters Idle, the state added first, so that Play has a current state to
    // replace.
    Frames(1);

    // The last argument is a fraction of the clip: 0.25 of 2 s starts Crouch 0.5 s in.
    anim.Play("Crouch", 0, 0.25f);
    EXPECT_EQ(Current(anim), "Idle");  // not yet evaluated
    Frames(1);
    AnimatorStateInfo info = anim.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Crouch"));
    // A state answers to its plain name and to the name with its layer in front.
    EXPECT_TRUE(info.IsName("Base Layer.Crouch"));
    EXPECT_FALSE(info.IsName("Idle"));
    // The frame that enters a state does not advance it, so the start time is read back unchanged.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);

    Frames(30);           // +0.5 s of a 2 s clip
    anim.Play("Crouch");  // already current: keeps its time
    Frames(1);
    // Both the 30 frames and the one after Play move the time on: 31/60 s of a 2 s clip is 31/120,
    // about 0.258, which gives 0.508. A restart would read 0 instead.
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 31.0f / 120.0f, 1e-4f);

    anim.CrossFade("Idle", 0.0f);  // another state, no time given: from its start
    Frames(1);
    EXPECT_EQ(Current(anim), "Idle");
    EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    Animator& anim = Make(c);
    // The next frame must neither enter a made-up state nor leave Idle; the only trace of the bad
    // name is the log line.
    anim.Play("Missing");
    anim.SetTrigger("Nope");
    Frames(1);
    EXPECT_EQ(Current(anim), "Idle");
    EXPECT_TRUE(Log::Contains("no state 'Missing'"));
    EXPECT_TRUE(Log::Contains("Animator.SetTrigger"));
    // Reading an unknown parameter gives false, and the failed SetTrigger did not create it.
    EXPECT_FALSE(anim.GetBool("Nope"));
}

// The speeds multiply: normalized = animatorSpeed * stateSpeed * parameter * seconds / 5, the clip
// being 5 s long. For example 1 * 1 * 3 * 1 / 5 = 0.6.
struct SpeedCase
{
    float animatorSpeed;
    float stateSpeed;
    float parameter;  // the state's speed multiplier parameter
    float seconds;
    float normalized;
};

class AnimatorSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(AnimatorSpeedTest, NormalizedTimeFollowsEverySpeed)
{
    const SpeedCase k = GetParam();
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Mul", 1.0f);
    AnimatorState& warn = c->AddState("Warn", Clip("warn", 5.0f));
    warn.SetSpeed(k.stateSpeed);
    warn.SetSpeedParameter("Mul");
    Animator& anim = Make(c);
    anim.SetSpeed(k.animatorSpeed);
    anim.SetFloat("Mul", k.parameter);
    // Spends the entering evaluation on zero seconds, so the next call counts in full towards the
    // expected time.
    anim.Evaluate(0.0f);
    anim.Evaluate(k.seconds);
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, k.normalized, 1e-5f);
}

// One factor differs from 1 in each row after the first, so a failing row points at the speed that
// was left out. Speed 0 holds the state at its start.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorSpeedTest,
                         ::testing::Values(SpeedCase{1, 1, 1, 2.5f, 0.5f},
                                           SpeedCase{2, 1, 1, 2.5f, 1.0f},  // 5 s warning in 2.5 s
                                           SpeedCase{5.0f / 7.0f, 1, 1, 7.0f, 1.0f},  // ... in 7 s
                                           SpeedCase{1, 0.5f, 1, 2.0f, 0.2f},
                                           SpeedCase{1, 1, 3, 1.0f, 0.6f},
                                           SpeedCase{0, 1, 1, 3.0f, 0.0f}));

TEST_F(AnimatorTest, UnscaledAnimatorRunsAtTimeScaleZero)
{
    auto c = std::make_shared<AnimatorController>();
    auto clip = Clip("move", 1.0f);
    // The empty path names the animator's own object. X goes from 0 to 10 over the clip's second,
    // so position shows directly how far the time has run.
    clip->AddTrack("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10));
    c->AddState("Move", clip);
    Animator& game = Make(c);
    Animator& ui = Make(c);
    ui.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);

    // Both animators run the same controller and clip; only the update mode sets them apart.
    Time::SetTimeScale(0.0f);
    Frames(31);  // the first frame enters at time 0
    EXPECT_FLOAT_EQ(game.transform().localPosition().x, 0.0f);
    // 30 frames after the entering one make 0.5 s of unscaled time, which is x = 5 on the curve.
    EXPECT_NEAR(ui.transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(ui.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorPausesAndResumesWhereItWas)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Warn");
    AnimatorState& idle = c->AddState("Idle");
    AnimatorState& warn = c->AddState("Warn", Clip("warn", 5.0f));
    idle.AddTransition(warn).AddCondition(AnimatorConditionMode::If, 0, "Warn");
    Animator& anim = Make(c);
    anim.SetTrigger("Warn");
    Frames(61);  // enters Warn on the first frame, then 1 s
    // One second of a 5 s clip, so about 0.2.
    const float before = anim.GetCurrentAnimatorStateInfo(0).normalizedTime;

    anim.SetEnabled(false);
    Frames(60);
    EXPECT_EQ(Current(anim), "Warn");
    EXPECT_FLOAT_EQ(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    anim.SetEnabled(true);
    // Coming back costs no entering frame: all 60 frames count, adding 1 s / 5 s = 0.2. The frames
    // spent disabled add nothing.
    Frames(60);
    EXPECT_NEAR(anim.GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, DeactivatedObjectStartsOverUnlessToldToKeepItsState)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "keep" : "start over");
        // A new controller and object for each pass, so nothing from the first run reaches the
        // second.
        auto c = std::make_shared<AnimatorController>();
        c->AddInt("Direction");
        AnimatorState& rest = c->AddState("Rest");
        AnimatorState& slide = c->AddState("Slide", Clip("slide", 1.0f));
        rest.AddTransition(slide).AddCondition(AnimatorConditionMode::Equals, 2, "Direction");
        Animator& anim = Make(c);
        anim.SetKeepAnimatorStateOnDisable(keep);
        anim.SetInteger("Direction", 2);
        Frames(2);
        // Stops here if Slide was not entered; otherwise the "start over" pass could succeed
        // without anything having been reset.
        ASSERT_EQ(Current(anim), "Slide");

        anim.gameObject().SetActive(false);
        // No frame runs between here and the checks, so what they read is the work of deactivating
        // and activating alone. Starting over resets the parameters as well; a kept Direction of 2
        // would send Rest straight back to Slide.
        anim.gameObject().SetActive(true);
        EXPECT_EQ(anim.GetInteger("Direction"), keep ? 2 : 0);
        EXPECT_EQ(Current(anim), keep ? "Slide" : "Rest");
    }
}

TEST_F(AnimatorTest, LayersRunSideBySide)
{
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Blink");
    auto body = Clip("body", 1.0f, true);
    // Constant curves make the result independent of the time reached. Each layer drives a
    // different property, so both results can be seen at once.
    body.get()->AddTrack("", AnimatedProperty::PositionX, AnimationCurve::Constant(3));
    auto eyes = Clip("eyes", 1.0f);
    eyes->AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Constant(0.5f));
    c->AddState("Walk", body);
    AnimatorControllerLayer& face = c->AddLayer("Face");
    AnimatorState& open = face.AddState("Open");
    AnimatorState& blink = face.AddState("Blink", eyes);
    open.AddTransition(blink).AddCondition(AnimatorConditionMode::If, 0, "Blink");
    Animator& anim = Make(c);
    anim.SetTrigger("Blink");
    // A single frame enters Open, takes the trigger to Blink and applies both layers' clips.
    Frames(1);
    EXPECT_EQ(anim.layerCount(), 2);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(1).IsName("Face.Blink"));
    EXPECT_FLOAT_EQ(anim.transform().localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(anim.transform().localScale().y, 0.5f);
}

}  // namespace
