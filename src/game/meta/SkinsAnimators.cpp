/*
 * Builds three animator controllers in code from clips written as curves. Small helpers keep the
 * transitions uniform: triggers enter through any-state transitions, bools move between pairs of
 * states, and one-shot clips leave by themselves at their end. Clips find their targets by child
 * name, such as "Lock" and "BuyButton", and call back into CharacterPreview and PriceTagController
 * through events, so those children and components must exist where the animators are attached.
 */
#include "game/meta/SkinsAnimators.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "game/meta/CharacterPreview.h"
#include "game/meta/PriceTagController.h"
#include "game/meta/SkinsController.h"

namespace game
{
namespace
{
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::Ease;
using ClipPtr = std::shared_ptr<AnimationClip>;

// Hidden things shrink to almost nothing rather than to 0: a zero scale has no inverse.
constexpr float kGone = 0.001f;

ClipPtr Clip(const std::string& name, float length)
{
    return std::make_shared<AnimationClip>(name, length);
}

void ScaleBoth(AnimationClip& clip, const std::string& path, const AnimationCurve& curve)
{
    clip.AddTrack(path, AnimatedProperty::ScaleX, curve);
    clip.AddTrack(path, AnimatedProperty::ScaleY, curve);
}

// A short constant clip for a resting state. It holds the same scale and active flag that the Show
// or Hide clip ends on, so entering the state causes no jump.
ClipPtr Hold(const std::string& name, float scale, const char* child, bool childActive)
{
    ClipPtr clip = Clip(name, 0.05f);
    ScaleBoth(*clip, "", AnimationCurve::Constant(scale));
    clip->AddTrack(child, AnimatedProperty::Active,
                   AnimationCurve::Constant(childActive ? 1.0f : 0.0f));
    return clip;
}

// The threshold 0 has no meaning for a bool: If and IfNot look at the parameter alone.
void OnBool(AnimatorState& from, AnimatorState& to, const char* parameter, bool value)
{
    from.AddTransition(to).AddCondition(
        value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0, parameter);
}

// Exit time 1.0 is one full pass of the clip in normalised time, so the transition needs no
// condition.
void AfterPass(AnimatorState& from, AnimatorState& to)
{
    from.AddTransition(to).SetExitTime(1.0f);
}

// A trigger that restarts its state when it comes again while it plays.
void OnTrigger(AnimatorController& c, AnimatorState& to, const char* trigger, int layer = 0)
{
    c.AddAnyStateTransition(to, layer)
        .AddCondition(AnimatorConditionMode::If, 0, trigger)
        .SetCanTransitionToSelf(true);
}
}  // namespace

std::shared_ptr<AnimatorController> SkinsAnimators::Preview()
{
    auto c = std::make_shared<AnimatorController>("CharacterPreview");
    c->AddTrigger(CharacterPreview::SwitchSpriteTrigger);
    // The shop opens on the active character, which is always owned.
    c->AddBool(CharacterPreview::UnlockedParameter, true);

    // At 0.08 s the picture is down to 0.72 of its size, and the event shares that key, so the
    // swap falls on the turning point of the pop.
    constexpr float swapAt = 0.08f, length = 0.26f;
    AnimatorState& idle = c->AddState("Idle");
    ClipPtr pop = Clip("SwitchSprite", length);
    ScaleBoth(*pop, "",
              AnimationCurve({{0, 1, Ease::EaseIn}, {swapAt, 0.72f, Ease::Back}, {length, 1}}));
    pop->AddEvent(swapAt, AnimationEvent::Call(&CharacterPreview::SwitchSprite), "SwitchSprite");
    AnimatorState& swap = c->AddState("SwitchSprite", pop);
    c->layer(0).SetDefaultState(idle);
    // A second trigger before 0.08 s starts the pop over, so the picture is swapped once, for the
    // latest pick.
    OnTrigger(*c, swap, CharacterPreview::SwitchSpriteTrigger);
    AfterPass(swap, idle);

    // The lock look has its own layer, so it can change while the pop plays on layer 0: this one
    // writes colour and the padlock's active flag, the other only scale.
    c->AddLayer("Lock");
    ClipPtr lit = Clip("Unlocked", 0.05f);
    lit->AddColorTrack("", {{0, engine::Color::white()}});
    lit->AddTrack("Lock", AnimatedProperty::Active, AnimationCurve::Constant(0.0f));
    ClipPtr dim = Clip("Locked", 0.05f);
    dim->AddColorTrack("", {{0, {0.42f, 0.40f, 0.52f, 1.0f}}});
    dim->AddTrack("Lock", AnimatedProperty::Active, AnimationCurve::Constant(1.0f));
    AnimatorState& unlocked = c->AddState("Unlocked", lit, 1);
    AnimatorState& locked = c->AddState("Locked", dim, 1);
    // This default agrees with the parameter's starting value of true, so nothing switches on the
    // first update.
    c->layer(1).SetDefaultState(unlocked);
    OnBool(unlocked, locked, CharacterPreview::UnlockedParameter, false);
    OnBool(locked, unlocked, CharacterPreview::UnlockedParameter, true);
    return c;
}

std::shared_ptr<AnimatorController> SkinsAnimators::PriceTag()
{
    auto c = std::make_shared<AnimatorController>("PriceTag");
    c->AddTrigger(PriceTagController::ChangePriceTrigger);
    constexpr float flipAt = 0.08f, length = 0.2f;
    AnimatorState& idle = c->AddState("Idle");
    ClipPtr flip = Clip("ChangePrice", length);
    // Only the height shrinks, down to 0.05, so the number folds flat and its text is replaced
    // while it can hardly be read.
    flip->AddTrack(
        "", AnimatedProperty::ScaleY,
        AnimationCurve({{0, 1, Ease::EaseIn}, {flipAt, 0.05f, Ease::EaseOut}, {length, 1}}));
    flip->AddEvent(flipAt, AnimationEvent::Call(&PriceTagController::ChangeText), "ChangeText");
    AnimatorState& change = c->AddState("ChangePrice", flip);
    c->layer(0).SetDefaultState(idle);
    OnTrigger(*c, change, PriceTagController::ChangePriceTrigger);
    AfterPass(change, idle);
    return c;
}

std::shared_ptr<AnimatorController> SkinsAnimators::BuyButton()
{
    auto c = std::make_shared<AnimatorController>("BuyButton");
    const char* show = SkinsController::ShowParameter;
    c->AddBool(show, false);
    c->AddTrigger(ShakeTrigger);
    constexpr const char* button = "BuyButton";
    AnimatorState& hidden = c->AddState("Hidden", Hold("Hidden", kGone, button, false));
    AnimatorState& shown = c->AddState("Shown", Hold("Shown", 1.0f, button, true));
    ClipPtr in = Clip("Show", 0.22f);
    ScaleBoth(*in, "", AnimationCurve::Linear(0, kGone, 0.22f, 1.0f, Ease::Back));
    in->AddTrack(button, AnimatedProperty::Active, AnimationCurve::Constant(1.0f));
    ClipPtr out = Clip("Hide", 0.12f);
    ScaleBoth(*out, "", AnimationCurve::Linear(0, 1.0f, 0.12f, kGone, Ease::EaseIn));
    // Off at once: a button on its way out takes no more taps.
    out->AddTrack(button, AnimatedProperty::Active, AnimationCurve::Constant(0.0f));
    AnimatorState& appear = c->AddState("Show", in);
    AnimatorState& disappear = c->AddState("Hide", out);
    c->layer(0).SetDefaultState(hidden);
    OnBool(hidden, appear, show, true);
    // Each one-shot can be turned round midway: the bool raised during Hide leads straight to
    // Show, and cleared during Show straight to Hide, without waiting for the resting state in
    // between.
    OnBool(disappear, appear, show, true);
    OnBool(shown, disappear, show, false);
    OnBool(appear, disappear, show, false);
    AfterPass(appear, shown);
    AfterPass(disappear, hidden);

    // The shake moves the child's x while layer 0 scales the holder, so both can run at once
    // without writing the same property.
    c->AddLayer("Shake");
    AnimatorState& still = c->AddState("Still", nullptr, 1);
    ClipPtr shakeClip = Clip("Shake", 0.45f);
    // The swings die away, 16 to each side, then 10 and 7, and end at 0 so that the button is left
    // where it stood.
    shakeClip->AddTrack(
        button, AnimatedProperty::PositionX,
        AnimationCurve({{0, 0}, {0.08f, -16}, {0.16f, 16}, {0.26f, -10}, {0.36f, 7}, {0.45f, 0}}));
    AnimatorState& shake = c->AddState("Shake", shakeClip, 1);
    c->layer(1).SetDefaultState(still);
    OnTrigger(*c, shake, ShakeTrigger, 1);
    AfterPass(shake, still);
    return c;
}

}  // namespace game
