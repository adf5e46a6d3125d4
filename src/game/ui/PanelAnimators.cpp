/*
 * Builds animator controllers as graphs: states holding clips, transitions with conditions, and
 * behaviours attached to states. Small helpers make the clips and the common transitions, and each
 * factory wires them together. Panel() and MenuPanel() share BuildPanel(), which adds a second
 * sideways way in when it gets a camera slide. Users drive a graph by setting its parameters, and
 * transitions at a clip's end bring it back to a resting state. Parameter names and child paths
 * are plain strings, so they have to match the code and the objects that use them.
 */
#include "game/ui/PanelAnimators.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "game/ui/ContinueAnimEnd.h"
#include "game/ui/DeactivateNavigationForTransit.h"
#include "game/ui/DisactivateSelf.h"
#include "game/ui/ResetAnimatorState.h"

namespace game
{
namespace
{
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::Ease;
using ClipPtr = std::shared_ptr<AnimationClip>;

// A button's motion plays once per request: its parameter goes back to rest.
class ResetMotionType : public engine::StateMachineBehaviour
{
public:
    // Leaving for Rest with MotionType still at 1 would meet the wiggle's condition again and
    // replay it without end.
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override
    {
        animator.SetInteger("MotionType", 0);
    }
};

// Hidden things shrink to almost nothing rather than to 0: a zero scale has
// no inverse, and the hit test would then take every point as inside.
constexpr float kGone = 0.001f;
// How much sooner than the camera's pan the menu's way in ends (3 frames).
constexpr float kSideLead = 0.05f;

ClipPtr Clip(const std::string& name, float length)
{
    return std::make_shared<AnimationClip>(name, length);
}

ClipPtr Hold(const std::string& name, const std::string& path, AnimatedProperty a, float value,
             AnimatedProperty b, float value2)
{
    // Nothing moves, but the clip still has a length: a state left by exit time, such as
    // OutInstant, stays for these 0.05 s.
    ClipPtr clip = Clip(name, 0.05f);
    clip->AddTrack(path, a, AnimationCurve::Constant(value));
    clip->AddTrack(path, b, AnimationCurve::Constant(value2));
    return clip;
}

ClipPtr Scale(const std::string& name, const std::string& path, float from, float to, float length,
              Ease ease)
{
    ClipPtr clip = Clip(name, length);
    clip->AddTrack(path, AnimatedProperty::ScaleX,
                   AnimationCurve::Linear(0, from, length, to, ease));
    clip->AddTrack(path, AnimatedProperty::ScaleY,
                   AnimationCurve::Linear(0, from, length, to, ease));
    return clip;
}

ClipPtr ScaleHold(const std::string& name, float value)
{
    return Hold(name, "", AnimatedProperty::ScaleX, value, AnimatedProperty::ScaleY, value);
}

// Switches a child on or off with the state, so that a hidden control takes
// no taps at all (a shrunk one would still take them at its very centre).
ClipPtr WithChild(ClipPtr clip, const char* child, bool active)
{
    // The track goes into the clip that was passed in, not into a copy; returning it lets the call
    // wrap the one that makes the clip.
    clip->AddTrack(child, AnimatedProperty::Active, AnimationCurve::Constant(active ? 1.0f : 0.0f));
    return clip;
}

// Unit vector of the way a panel moves, with y pointing up. Whatever is not 1, 2 or 3 goes left,
// which is how 4 is handled.
engine::Vector2 Motion(int direction)
{
    switch (direction)
    {
        case 1:
            return {0, 1};
        case 2:
            return {1, 0};
        case 3:
            return {0, -1};
        default:
            return {-1, 0};
    }
}

ClipPtr Slide(const std::string& name, engine::Vector2 from, engine::Vector2 to,
              float t = PanelAnimators::SlideSeconds, Ease ease = Ease::EaseInOut)
{
    // Both axes get a track even when only one moves, so a panel left off-centre on the other axis
    // is brought into line as well.
    ClipPtr clip = Clip(name, t);
    clip->AddTrack("", AnimatedProperty::PositionX,
                   AnimationCurve::Linear(0, from.x, t, to.x, ease));
    clip->AddTrack("", AnimatedProperty::PositionY,
                   AnimationCurve::Linear(0, from.y, t, to.y, ease));
    return clip;
}

void AddBoolSwitch(AnimatorState& from, AnimatorState& to, const char* parameter, bool value)
{
    // The 0 is a threshold, which a test on a bool has no use for.
    from.AddTransition(to).AddCondition(
        value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0, parameter);
}

void AddExit(AnimatorState& from, AnimatorState& to)
{
    // Exit time counts in clip lengths: 1.0 leaves once the clip has played through, with no
    // parameter involved.
    from.AddTransition(to).SetExitTime(1.0f);
}
}  // namespace

std::shared_ptr<AnimatorController> PanelAnimators::Panel(engine::Vector2 travel)
{
    // Without a camera slide the graph has neither the WithCamera parameter nor the states that
    // depend on it.
    return BuildPanel(travel, nullptr);
}

std::shared_ptr<AnimatorController> PanelAnimators::MenuPanel(engine::Vector2 travel,
                                                              float panSeconds)
{
    // A few frames short of the pan: the menu is in place and takes taps by
    // the time the pan's end puts the game back in the menu state.
    const SideSlide withCamera{travel.x, panSeconds - kSideLead, Ease::Linear};
    // Plain sideways slides go a tenth further than the view, while the camera slide keeps the
    // exact width: for a travel.x of 1000 they cover 1100 and 1000. With a pan of 1 s the camera
    // slide lasts 0.95 s. BuildPanel() reads the pointer only during the call, so a local is
    // enough.
    return BuildPanel({travel.x * 1.1f, travel.y}, &withCamera);
}

std::shared_ptr<AnimatorController> PanelAnimators::BuildPanel(engine::Vector2 travel,
                                                               const SideSlide* withCamera)
{
    auto c = std::make_shared<AnimatorController>("Panel");
    c->AddBool("Out");
    c->AddInt("Direction");
    c->AddBool("instant");
    if (withCamera)
        c->AddBool(WithCamera);
    // Shown and Hidden have no clip of their own; they are the resting places between slides.
    AnimatorState& shown = c->AddState("Shown");
    AnimatorState& hidden = c->AddState("Hidden");
    AnimatorState& instant =
        c->AddState("OutInstant", Hold("OutInstant", "", AnimatedProperty::PositionX, travel.x,
                                       AnimatedProperty::PositionY, 0));
    instant.AddStateMachineBehaviour(std::make_shared<ResetAnimatorState>());
    instant.AddStateMachineBehaviour(std::make_shared<DisactivateSelf>());
    AddExit(instant, hidden);
    // Asks for no Direction. The Out_1 to Out_4 transitions added below do not look at "instant",
    // so they can match at the same moment; keep this one ahead of them.
    shown.AddTransition(instant)
        .AddCondition(AnimatorConditionMode::If, 0, "Out")
        .AddCondition(AnimatorConditionMode::If, 0, "instant");

    // One object of each kind serves all the slide states of this graph, so anything such a
    // behaviour stored in itself would be shared between them.
    auto block = std::make_shared<DeactivateNavigationForTransit>();
    auto reset = std::make_shared<ResetAnimatorState>();
    auto off = std::make_shared<DisactivateSelf>();
    // Wires one way in: entered when Out is off and Direction equals d, left for Shown at the
    // clip's end. The last argument adds a demand on WithCamera: 1 wants it set, -1 wants it
    // clear, and 0 adds no condition, which a graph without that parameter needs.
    const auto addIn = [&](AnimatorState& in, int d, int withCameraCondition)
    {
        in.AddStateMachineBehaviour(block);
        in.AddStateMachineBehaviour(reset);
        AddExit(in, shown);
        // Shown is a starting point too, so a panel already resting there can still play its way
        // in. For the same reason Direction must no longer be d when the slide ends, or it would
        // start over.
        for (AnimatorState* from : {&shown, &hidden})
        {
            auto& t = from->AddTransition(in)
                          .AddCondition(AnimatorConditionMode::IfNot, 0, "Out")
                          .AddCondition(AnimatorConditionMode::Equals, static_cast<float>(d),
                                        "Direction");
            if (withCameraCondition != 0)
                t.AddCondition(withCameraCondition > 0 ? AnimatorConditionMode::If
                                                       : AnimatorConditionMode::IfNot,
                               0, WithCamera);
        }
    };
    for (int d = 1; d <= 4; ++d)
    {
        const engine::Vector2 m = Motion(d);
        // With a travel of (1100, 800), direction 2 gives (1100, 0): the way in runs from (-1100,
        // 0) to the centre and the way out from the centre to (1100, 0), both to the right.
        // Direction 1 gives (0, 800).
        const engine::Vector2 offset{m.x * travel.x, m.y * travel.y};
        // Only directions 2 and 4 get the camera's variant. Their plain slide then demands
        // WithCamera off, so the two ways in never match together.
        const bool paired = withCamera && m.x != 0.0f;
        addIn(c->AddState("In_" + std::to_string(d), Slide("In", {-offset.x, -offset.y}, {0, 0})),
              d, paired ? -1 : 0);
        if (paired)
            addIn(c->AddState("InWithCamera_" + std::to_string(d),
                              Slide("In", {-m.x * withCamera->travel, 0}, {0, 0},
                                    withCamera->seconds, withCamera->ease)),
                  d, 1);
        AnimatorState& out = c->AddState("Out_" + std::to_string(d), Slide("Out", {0, 0}, offset));
        out.AddStateMachineBehaviour(block);
        out.AddStateMachineBehaviour(reset);
        out.AddStateMachineBehaviour(off);
        AddExit(out, hidden);
        // Ways out start from Shown only: a panel that is still sliding in finishes that slide
        // first.
        shown.AddTransition(out)
            .AddCondition(AnimatorConditionMode::If, 0, "Out")
            .AddCondition(AnimatorConditionMode::Equals, static_cast<float>(d), "Direction");
    }
    return c;
}

std::shared_ptr<AnimatorController> PanelAnimators::Visibility(bool visibleAtStart,
                                                               const char* child)
{
    auto c = std::make_shared<AnimatorController>("Visible");
    c->AddBool("Visible", visibleAtStart);
    AnimatorState& shownIdle =
        c->AddState("ShownIdle", WithChild(ScaleHold("ShownIdle", 1.0f), child, true));
    AnimatorState& hiddenIdle =
        c->AddState("HiddenIdle", WithChild(ScaleHold("HiddenIdle", kGone), child, false));
    AnimatorState& show = c->AddState(
        "Show", WithChild(Scale("Show", "", kGone, 1.0f, 0.18f, Ease::Back), child, true));
    // No Active track here: the child is switched off by HiddenIdle, once the shrink has played.
    AnimatorState& hide = c->AddState("Hide", Scale("Hide", "", 1.0f, kGone, 0.12f, Ease::EaseIn));
    // The default state has to agree with the start value of "Visible"; otherwise the graph would
    // play Show or Hide as soon as it runs.
    c->layer(0).SetDefaultState(visibleAtStart ? shownIdle : hiddenIdle);
    AddBoolSwitch(shownIdle, hide, "Visible", false);
    // Show and Hide also lead into each other, so a change of "Visible" in mid-motion is taken up
    // without waiting for an idle state.
    AddBoolSwitch(show, hide, "Visible", false);
    AddBoolSwitch(hiddenIdle, show, "Visible", true);
    AddBoolSwitch(hide, show, "Visible", true);
    AddExit(show, shownIdle);
    AddExit(hide, hiddenIdle);
    return c;
}

std::shared_ptr<AnimatorController> PanelAnimators::GemCounter()
{
    auto c = std::make_shared<AnimatorController>("GemCounter");
    c->AddInt("Visible", 0);
    c->AddTrigger("AddGem");
    c->AddTrigger("InsufficientGems");
    const float sizes[3] = {1.0f, 0.8f, kGone};
    const char* names[3] = {"Full", "Shrunk", "No"};
    // The index is the value of "Visible": 0 is full size, 1 is 0.8 and 2 is hidden with Body
    // switched off. MainMenuController casts ShowGemButton to this int, so the order here and the
    // enum's numbers must stay in step.
    for (int v = 0; v < 3; ++v)
    {
        AnimatorState& s =
            c->AddState(names[v], WithChild(ScaleHold(names[v], sizes[v]), "Body", v != 2));
        // Reachable from any state, so each size can follow each other one without a transition
        // per pair.
        c->AddAnyStateTransition(s).AddCondition(AnimatorConditionMode::Equals,
                                                 static_cast<float>(v), "Visible");
    }
    // The pop and the shake have layers of their own, so they can play whatever the size state is.
    // The last argument of AddState is the layer's index; the base layer is 0, so the order of the
    // AddLayer calls matters.
    c->AddLayer("Pop");
    AnimatorState& idle = c->AddState("Idle", nullptr, 1);
    AnimatorState& pop = c->AddState("AddGem", nullptr, 1);
    ClipPtr popClip = Clip("AddGem", 0.3f);
    popClip->AddTrack(
        "Body/GemIcon", AnimatedProperty::ScaleX,
        AnimationCurve({{0, 1, Ease::EaseOut}, {0.1f, 1.45f, Ease::EaseIn}, {0.3f, 1}}));
    popClip->AddTrack(
        "Body/GemIcon", AnimatedProperty::ScaleY,
        AnimationCurve({{0, 1, Ease::EaseOut}, {0.1f, 1.45f, Ease::EaseIn}, {0.3f, 1}}));
    pop.SetMotion(popClip);
    idle.AddTransition(pop).AddCondition(AnimatorConditionMode::If, 0, "AddGem");
    // A further gem during the 0.3 s starts the pop again instead of waiting for Idle.
    pop.AddTransition(pop).AddCondition(AnimatorConditionMode::If, 0, "AddGem");
    AddExit(pop, idle);
    c->AddLayer("Shake");
    AnimatorState& still = c->AddState("Still", nullptr, 2);
    AnimatorState& shake = c->AddState("InsufficientGems", nullptr, 2);
    ClipPtr shakeClip = Clip("InsufficientGems", 0.45f);
    // The swings die down from 14 to 7 and end on 0. Still has no clip that would put Body back,
    // so the last key has to.
    shakeClip->AddTrack(
        "Body", AnimatedProperty::PositionX,
        AnimationCurve({{0, 0}, {0.08f, -14}, {0.16f, 14}, {0.26f, -9}, {0.36f, 7}, {0.45f, 0}}));
    shake.SetMotion(shakeClip);
    still.AddTransition(shake).AddCondition(AnimatorConditionMode::If, 0, "InsufficientGems");
    AddExit(shake, still);
    return c;
}

std::shared_ptr<AnimatorController> PanelAnimators::ButtonFeel()
{
    auto c = std::make_shared<AnimatorController>("Button");
    c->AddBool("PointerOnButton");
    c->AddInt("MotionType");
    AnimatorState& up = c->AddState("Up", ScaleHold("Up", 1.0f));
    AnimatorState& down = c->AddState("Down", ScaleHold("Down", 0.9f));
    AddBoolSwitch(up, down, "PointerOnButton", true);
    AddBoolSwitch(down, up, "PointerOnButton", false);

    // The press look scales the button on layer 0; the motions here only turn it or move its
    // shine, so both can run together.
    c->AddLayer("Motion");
    AnimatorState& rest = c->AddState("Rest", nullptr, 1);
    ClipPtr wiggleClip = Clip("Wiggle", 0.7f);
    wiggleClip->AddTrack(
        "", AnimatedProperty::RotationZ,
        AnimationCurve({{0, 0}, {0.1f, 10}, {0.25f, -9}, {0.4f, 6}, {0.55f, -3}, {0.7f, 0}}));
    AnimatorState& wiggle = c->AddState("Wiggle", wiggleClip, 1);
    ClipPtr shineClip = Clip("Shine", 0.9f);
    // Alpha is 0 at both ends, so the streak is not seen appearing at -90 or stopping at 90.
    shineClip->AddTrack("Shine", AnimatedProperty::Alpha,
                        AnimationCurve({{0, 0}, {0.3f, 0.8f}, {0.9f, 0}}));
    shineClip->AddTrack("Shine", AnimatedProperty::PositionX,
                        AnimationCurve::Linear(0, -90, 0.9f, 90));
    AnimatorState& shine = c->AddState("Shine", shineClip, 1);
    auto backToRest = std::make_shared<ResetMotionType>();
    // Each motion starts from Rest alone and zeroes MotionType when it ends, so a value set while
    // one is playing is dropped, not queued.
    for (auto [state, value] : {std::pair<AnimatorState*, int>{&wiggle, 1}, {&shine, 2}})
    {
        rest.AddTransition(*state).AddCondition(AnimatorConditionMode::Equals,
                                                static_cast<float>(value), "MotionType");
        state->AddStateMachineBehaviour(backToRest);
        AddExit(*state, rest);
    }
    return c;
}

std::shared_ptr<AnimatorController> PanelAnimators::ContinueCountdown()
{
    auto c = std::make_shared<AnimatorController>("ContinueCountdown");
    ClipPtr clip = Clip("Countdown", ContinueSeconds);
    // The bar's curve and the clip share ContinueSeconds, so the bar is empty exactly when the
    // state ends. Keep them on the same constant.
    clip->AddTrack("Card/Timer/TimerFill", AnimatedProperty::ScaleX,
                   AnimationCurve::Linear(0, 1, ContinueSeconds, 0));
    AnimatorState& countdown = c->AddState("Countdown", clip);
    AnimatorState& over = c->AddState("TimedOut");
    countdown.AddStateMachineBehaviour(std::make_shared<ContinueAnimEnd>());
    // TimedOut has no way out, so the countdown does not repeat by itself.
    AddExit(countdown, over);
    return c;
}

std::shared_ptr<AnimatorController> PanelAnimators::PauseMenuGroup()
{
    auto c = std::make_shared<AnimatorController>("PauseMenuGroup");
    c->AddTrigger("Appear");
    AnimatorState& idle = c->AddState("Idle", ScaleHold("Idle", 1.0f));
    ClipPtr appearClip = Clip("Appear", 0.3f);
    // Starts at 0.6, overshoots to 1.05 at 0.2 s and settles on 1, the size Idle holds, so the
    // return to Idle shows no jump.
    const AnimationCurve pop({{0, 0.6f, Ease::EaseOut}, {0.2f, 1.05f, Ease::EaseInOut}, {0.3f, 1}});
    appearClip->AddTrack("", AnimatedProperty::ScaleX, pop);
    appearClip->AddTrack("", AnimatedProperty::ScaleY, pop);
    AnimatorState& appear = c->AddState("Appear", appearClip);
    idle.AddTransition(appear).AddCondition(AnimatorConditionMode::If, 0, "Appear");
    AddExit(appear, idle);
    return c;
}

}  // namespace game
