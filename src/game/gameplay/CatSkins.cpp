/*
 * Builds the cat's skins in code, as prefabs whose build functions run when a copy is made. The
 * first copy of a skin loads its pose sprites, turns them into one clip per state and links the
 * states with transitions; later copies share that state machine. The skin number leads to the
 * template, pose and sign names, so the art must follow the same naming. The clips reach the pose
 * sprite by its path under the skin's root, which ties the clip code to the object built for it.
 */
#include "game/gameplay/CatSkins.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Tags.h"
#include "game/gameplay/CatAnimator.h"
#include "game/gameplay/CatBody.h"
#include "game/world/WorldLayers.h"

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

// The pose sprite's object under the skin: the animator scales it, never the
// collider on the skin's root.
constexpr const char* kSpritePath = "Sprite";

// Pads to two digits, so 7 gives "07". The buffer holds seven characters and the terminator;
// snprintf cuts off anything longer.
std::string Pad(int n)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// The pose sprites of one skin, looked up by name: skin 7 asks the library for "cat_07_idle",
// "cat_07_blink" and so on.
struct Poses
{
    std::shared_ptr<const engine::Sprite> idle, blink, look, crouch, jump, fall, land;

    explicit Poses(int skin)
    {
        auto& library = engine::SpriteLibrary::Instance();
        const std::string base = CatSkins::TemplateName(skin) + "_";
        idle = library.Get(base + "idle");
        blink = library.Get(base + "blink");
        look = library.Get(base + "look");
        crouch = library.Get(base + "crouch");
        jump = library.Get(base + "jump");
        fall = library.Get(base + "fall");
        land = library.Get(base + "land");
    }
};

// All three tracks address the same child, so a state sets both the picture and its scale. Poses
// that keep their size still pass constant curves of 1, which puts back a scale left over from a
// crouch or a landing.
std::shared_ptr<AnimationClip> PoseClip(const std::string& name, float length, bool loop,
                                        std::vector<engine::SpriteKey> sprites,
                                        AnimationCurve scaleX, AnimationCurve scaleY)
{
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->AddSpriteTrack(kSpritePath, std::move(sprites));
    clip->AddTrack(kSpritePath, AnimatedProperty::ScaleX, std::move(scaleX));
    clip->AddTrack(kSpritePath, AnimatedProperty::ScaleY, std::move(scaleY));
    return clip;
}

AnimationCurve Still(float value)
{
    return AnimationCurve::Constant(value);
}

// The transition starts from any state, so a jump or landing need not wait for the current clip to
// finish.
engine::AnimatorStateTransition& OnTrigger(AnimatorController& c, AnimatorState& to,
                                           const char* trigger, bool toSelf)
{
    auto& t = c.AddAnyStateTransition(to);
    t.AddCondition(AnimatorConditionMode::If, 0.0f, trigger);
    // A trigger no state would take stays set and fires at the wrong moment
    // later; letting it restart its own state consumes it.
    t.SetCanTransitionToSelf(toSelf);
    return t;
}

void AfterPass(AnimatorState& from, AnimatorState& to)
{
    from.AddTransition(to).SetExitTime(1.0f);
}

// Handles for wiring only; the states belong to the controller. Addresses are taken while further
// states are still being added, so AddState must not move the earlier ones.
struct States
{
    AnimatorState* idle;
    AnimatorState* blink;
    AnimatorState* look;
    AnimatorState* pre;
    AnimatorState* preMax;
    AnimatorState* jump;
    AnimatorState* fall;
    AnimatorState* land;
};

States AddStates(AnimatorController& c, const Poses& p)
{
    States s{};
    // A slow breath while standing.
    s.idle = &c.AddState(CatAnimator::IdleState,
                         PoseClip(CatAnimator::IdleState, 2.4f, true, {{0.0f, p.idle}}, Still(1.0f),
                                  AnimationCurve({{0.0f, 1.0f, Ease::EaseInOut},
                                                  {1.2f, 1.03f, Ease::EaseInOut},
                                                  {2.4f, 1.0f}})));
    // The eyes are shut from 0.25 to 0.4 and from 0.55 to 0.7 seconds, a double blink that ends on
    // the idle pose. The name contains "random", so CatAnimator counts this clip as an idle
    // variation.
    s.blink = &c.AddState(
        CatSkins::BlinkClip,
        PoseClip(
            CatSkins::BlinkClip, 0.9f, false,
            {{0.0f, p.idle}, {0.25f, p.blink}, {0.4f, p.idle}, {0.55f, p.blink}, {0.7f, p.idle}},
            Still(1.0f), Still(1.0f)));
    s.look =
        &c.AddState(CatSkins::LookClip, PoseClip(CatSkins::LookClip, 1.8f, false,
                                                 {{0.0f, p.idle}, {0.2f, p.look}, {1.5f, p.idle}},
                                                 Still(1.0f), Still(1.0f)));
    // One second long and never advancing by itself: the slingshot plays it
    // at the normalized pull, so the crouch deepens with the pull.
    s.pre = &c.AddState(CatAnimator::JumpPreState,
                        PoseClip(CatAnimator::JumpPreState, 1.0f, false, {{0.0f, p.crouch}},
                                 AnimationCurve::Linear(0.0f, 1.0f, 1.0f, CatSkins::CrouchScaleX),
                                 AnimationCurve::Linear(0.0f, 1.0f, 1.0f, CatSkins::CrouchScaleY)));
    s.pre->SetSpeed(0.0f);
    // Holds the scales at which the pull-driven crouch ends, 1.1 wide and 0.82 tall, so the change
    // of state at full pull shows no step.
    s.preMax = &c.AddState(CatSkins::JumpPreMaxState,
                           PoseClip(CatSkins::JumpPreMaxState, 1.0f, false, {{0.0f, p.crouch}},
                                    Still(CatSkins::CrouchScaleX), Still(CatSkins::CrouchScaleY)));
    s.preMax->SetSpeed(0.0f);
    // One second each at speed 1: the cat sets the speed to 1 / the time to
    // the top, then to 1 / the predicted fall, so the stretch of the rise
    // ends at the top of the arc and the fall pose opens up until landing.
    s.jump = &c.AddState(CatSkins::JumpState,
                         PoseClip(CatSkins::JumpState, 1.0f, false, {{0.0f, p.jump}},
                                  AnimationCurve::Linear(0.0f, 0.92f, 1.0f, 1.0f, Ease::EaseOut),
                                  AnimationCurve::Linear(0.0f, 1.12f, 1.0f, 1.0f, Ease::EaseOut)));
    // Starts at scale 1 on both axes, where the jump's stretch ends, so the two join smoothly.
    // With a predicted fall of 0.8 seconds the speed is 1.25 and the pose reaches 1.05 just at the
    // landing.
    s.fall = &c.AddState(CatSkins::FallState,
                         PoseClip(CatSkins::FallState, 1.0f, false, {{0.0f, p.fall}}, Still(1.0f),
                                  AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.05f, Ease::EaseIn)));
    // Lands squashed, 1.12 wide and 0.84 tall, and is back at normal size after 0.3 seconds.
    s.land = &c.AddState(CatSkins::LandState,
                         PoseClip(CatSkins::LandState, 0.3f, false, {{0.0f, p.land}},
                                  AnimationCurve::Linear(0.0f, 1.12f, 0.3f, 1.0f, Ease::EaseOut),
                                  AnimationCurve::Linear(0.0f, 0.84f, 0.3f, 1.0f, Ease::Back)));
    return s;
}

void Connect(AnimatorController& c, const States& s)
{
    c.layer(0).SetDefaultState(*s.idle);
    // A jump does not restart itself, so a repeated trigger cannot replay the stretch in the
    // middle of the rise.
    OnTrigger(c, *s.jump, CatAnimator::Jump, false);
    OnTrigger(c, *s.land, CatAnimator::Land, true);
    OnTrigger(c, *s.idle, CatAnimator::PlayIdle, true);
    s.pre->AddTransition(*s.preMax).AddCondition(AnimatorConditionMode::If, 0.0f,
                                                 CatAnimator::MaxPrepareToJump);
    // Set every frame of a full pull: taken again, so it is consumed.
    s.preMax->AddTransition(*s.preMax).AddCondition(AnimatorConditionMode::If, 0.0f,
                                                    CatAnimator::MaxPrepareToJump);
    AfterPass(*s.jump, *s.fall);
    // After a landing the cat picks the idle variation "IdleRandomNumber" names.
    s.land->AddTransition(*s.blink).SetExitTime(1.0f).AddCondition(
        AnimatorConditionMode::Equals, 1.0f, CatAnimator::IdleRandomNumber);
    s.land->AddTransition(*s.look).SetExitTime(1.0f).AddCondition(
        AnimatorConditionMode::Equals, 2.0f, CatAnimator::IdleRandomNumber);
    // Falls due at the same moment as the two exits above and has no condition, so it is added
    // after them. It serves the other numbers, such as the initial 0.
    AfterPass(*s.land, *s.idle);
    AfterPass(*s.blink, *s.idle);
    AfterPass(*s.look, *s.idle);
}

void BuildSkin(engine::GameObject& root, int skin,
               const std::shared_ptr<const AnimatorController>& controller)
{
    root.SetTag(Tags::Player);
    // The offset is half the height, 0.35, so the box spans 0 to 0.7 above the root and the feet
    // rest at the origin.
    root.AddComponent<engine::BoxCollider2D>(CatSkins::ColliderSize)
        .SetOffset({0.0f, CatSkins::ColliderSize.y * 0.5f});
    // The child's name must equal the path used by the clips, or their sprite and scale tracks
    // find no target.
    engine::GameObject& sprite = engine::GameObject::Create(kSpritePath, &root.transform());
    auto& renderer = sprite.AddComponent<engine::SpriteRenderer>();
    // Gives the renderer a picture before the animator has applied its first key.
    renderer.SetSprite(
        engine::SpriteLibrary::Instance().Get(CatSkins::TemplateName(skin) + "_idle"));
    renderer.SetSortingOrder(CatSkins::SortingOrder);
    root.AddComponent<engine::Animator>(controller);
    root.AddComponent<CatBody>().specialSignTemplate = CatSkins::SpecialSign(skin);
}
}  // namespace

std::string CatSkins::TemplateName(int skinNumber)
{
    return "cat_" + Pad(skinNumber);
}

// Accepts exactly "cat_" and two digits within 1 to Count: "cat_42" gives 42, while "cat_7",
// "cat_00" and "cat_43" give 0.
int CatSkins::SkinNumber(const std::string& templateName)
{
    if (templateName.size() != 6 || templateName.compare(0, 4, "cat_") != 0)
        return 0;
    const char a = templateName[4], b = templateName[5];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    const int n = (a - '0') * 10 + (b - '0');
    return n >= 1 && n <= Count ? n : 0;
}

std::shared_ptr<AnimatorController> CatSkins::MakeController(int skinNumber)
{
    auto c = std::make_shared<AnimatorController>(TemplateName(skinNumber));
    c->AddTrigger(CatAnimator::Jump);
    c->AddTrigger(CatAnimator::Land);
    c->AddTrigger(CatAnimator::PlayIdle);
    c->AddTrigger(CatAnimator::MaxPrepareToJump);
    c->AddInt(CatAnimator::IdleRandomNumber, 0);
    // AddStates has finished before Connect begins, since its result is an argument. The
    // transitions name the parameters declared above, so a new trigger needs adding in both
    // places.
    Connect(*c, AddStates(*c, Poses(skinNumber)));
    return c;
}

engine::Prefab CatSkins::SpecialSign(int skinNumber)
{
    const std::string sprite = "sign_special_" + Pad(skinNumber);
    // The build function keeps its own copy of the name because it runs long after this call has
    // returned.
    return engine::Prefab(sprite,
                          [sprite](engine::GameObject& root)
                          {
                              auto& renderer = root.AddComponent<engine::SpriteRenderer>();
                              renderer.SetSprite(engine::SpriteLibrary::Instance().Get(sprite));
                              renderer.SetSortingOrder(1);
                              root.SetLayer(WorldLayers::World);
                              // Hidden until the spawner adopts it; its copies beside poles are
                              // shown.
                              root.SetActive(false);
                          });
}

std::vector<engine::Prefab> CatSkins::Templates()
{
    std::vector<engine::Prefab> templates;
    templates.reserve(Count);
    for (int skin = 1; skin <= Count; ++skin)
    {
        // One state machine per skin, built with the first copy and shared by the rest.
        auto controller = std::make_shared<std::shared_ptr<const AnimatorController>>();
        // The lambda captures a pointer to a shared slot, not the controller itself, which is
        // still null here. Copies of the build function therefore see the controller once one of
        // them has filled the slot.
        templates.emplace_back(TemplateName(skin),
                               [skin, controller](engine::GameObject& root)
                               {
                                   // Building on first use means that listing 42 skins loads no
                                   // pose art; only skins that are put on pay for it.
                                   if (!*controller)
                                       *controller = MakeController(skin);
                                   BuildSkin(root, skin, *controller);
                               });
    }
    return templates;
}

}  // namespace game
