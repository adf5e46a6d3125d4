/*
 * Builds the course in code: animator controllers, the prefabs for platforms, poles, signs and
 * items, and the world object with its spawner and lose area. BuildWorld drives it all: it makes
 * one set of controllers, fills the templates from it, places the first pole under the cat and
 * gives the spawner its containers and item prefabs. The prefabs hold builder functions that share
 * ownership of the controllers, so these outlive BuildWorld. Clips reach their targets by child
 * name, so names such as "Warn", "Crack", "Glow" and "Sprite" must be the same in the clips and in
 * the builders.
 */
#include "game/world/WorldPrefabs.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLayer.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorStateTransition.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TemplatesContainer.h"
#include "game/scene/SceneRefs.h"
#include "game/scene/SceneWiring.h"
#include "game/world/Diamond.h"
#include "game/world/DoNotDestroyGroundPowerup.h"
#include "game/world/ExtendPredictTrajectoryLinePowerup.h"
#include "game/world/FreezeRotationPowerup.h"
#include "game/world/Ground.h"
#include "game/world/GroundDestructionLessTimeItem.h"
#include "game/world/LoseArea.h"
#include "game/world/Platform.h"
#include "game/world/PoleCrackController.h"
#include "game/world/Spawner.h"
#include "game/world/WorldLayers.h"

namespace game
{

namespace
{
using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::AnimatorConditionMode;
using engine::Ease;
using engine::GameObject;

// The index is the width index and runs parallel to Ground::WidthVariants. The text is part of
// sprite names, so index 2 asks for "platform_080", and a new width needs an entry in both tables
// and its own sprites.
constexpr std::array<const char*, 6> WidthNames{"025", "050", "080", "100", "120", "140"};
// Sorting orders inside the "Default" layer: pole behind its cap, sign on the pole.
constexpr int PoleBodyOrder = 0;
constexpr int SignOrder = 1;
// The glow is drawn behind the cap and the cracks in front of it.
constexpr int WarnOrder = 2;
constexpr int CapOrder = 3;
constexpr int CrackOrder = 4;
constexpr int ItemOrder = 10;

std::shared_ptr<const engine::Sprite> SpriteNamed(const std::string& name)
{
    return engine::SpriteLibrary::Instance().Get(name);
}

engine::SpriteRenderer& AddSprite(GameObject& object, const std::string& sprite, int order,
                                  const char* layer = "Default")
{
    auto& r = object.AddComponent<engine::SpriteRenderer>();
    // An empty name leaves the renderer without a sprite; the "Crack" child starts that way and
    // gets its sprites from the warning clip.
    if (!sprite.empty())
        r.SetSprite(SpriteNamed(sprite));
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

GameObject& Child(GameObject& parent, const std::string& name, engine::Vector3 local = {})
{
    GameObject& c = GameObject::Create(name, &parent.transform());
    c.transform().SetLocalPosition(local);
    return c;
}

// Reaches only the children that exist at the time of the call, so the builders call it last.
// Signs are hung on a platform later and therefore set their layer in their own prefab.
void SetLayerRecursive(GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform().children())
        SetLayerRecursive(child->gameObject(), layer);
}

// The transition starts from any state, so a trigger can interrupt whatever is playing. Barring a
// transition to itself keeps a repeated trigger from starting the running clip over.
engine::AnimatorStateTransition& OnTrigger(engine::AnimatorController& c, engine::AnimatorState& to,
                                           const char* trigger)
{
    auto& t = c.AddAnyStateTransition(to);
    t.AddCondition(AnimatorConditionMode::If, 0.0f, trigger);
    t.SetCanTransitionToSelf(false);
    return t;
}

// The exit time is a fraction of the clip, so 1.0 means the clip plays to its end before the state
// changes, with no trigger needed.
void ThenIdle(engine::AnimatorState& from, engine::AnimatorState& idle)
{
    from.AddTransition(idle).SetHasExitTime(true).SetExitTime(1.0f);
}

std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop = false)
{
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The platform's warning: the glow pulses faster and brighter while the cap
// cracks in three stages, each with its crack sound.
std::shared_ptr<AnimationClip> WarnClip(int widthIndex)
{
    const std::string w = WidthNames[static_cast<std::size_t>(widthIndex)];
    auto clip = Clip("Warn", Ground::WarningAnimationTime);
    // The peaks come at 1.0, 2.5, 3.7 and 4.6, so the gaps shrink from 1.5 to 1.2 to 0.9 while the
    // height grows from 0.45 to 1.0. The last key is at 5.0, so a change to
    // Ground::WarningAnimationTime calls for a look at these keys too.
    clip->AddTrack("Warn", AnimatedProperty::Alpha,
                   AnimationCurve({{0.0f, 0.0f},
                                   {1.0f, 0.45f},
                                   {1.6f, 0.1f},
                                   {2.5f, 0.7f},
                                   {3.0f, 0.2f},
                                   {3.7f, 0.85f},
                                   {4.1f, 0.3f},
                                   {4.6f, 1.0f},
                                   {5.0f, 1.0f}}));
    clip->AddSpriteTrack("Crack", {{0.0f, nullptr},
                                   {1.5f, SpriteNamed("platform_crack_" + w + "_1")},
                                   {3.0f, SpriteNamed("platform_crack_" + w + "_2")},
                                   {4.2f, SpriteNamed("platform_crack_" + w + "_3")}});
    // The event times repeat the sprite keys 1.5, 3.0 and 4.2, so that each sound falls on its
    // crack; move them together. The index passed matters only when the controller's randomize is
    // off.
    clip->AddEvent(1.5f, AnimationEvent::Call(&PoleCrackController::PlayCrack, 0), "PlayCrack");
    clip->AddEvent(3.0f, AnimationEvent::Call(&PoleCrackController::PlayCrack, 1), "PlayCrack");
    clip->AddEvent(4.2f, AnimationEvent::Call(&PoleCrackController::PlayCrack, 2), "PlayCrack");
    return clip;
}

// The empty path means the animated object itself, here the platform, which drops 5 units and
// tilts while gathering speed. The glow starts from 1.0, the value at which the warning ended, so
// it fades without a jump.
std::shared_ptr<AnimationClip> FallClip()
{
    auto clip = Clip("Fall", 0.9f);
    clip->AddTrack("", AnimatedProperty::PositionY,
                   AnimationCurve::Linear(0.0f, 0.0f, 0.9f, -5.0f, Ease::EaseIn));
    clip->AddTrack("", AnimatedProperty::RotationZ,
                   AnimationCurve::Linear(0.0f, 0.0f, 0.9f, -28.0f, Ease::EaseIn));
    clip->AddTrack("Warn", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f));
    clip->AddEvent(0.0f, AnimationEvent::Call(&PoleCrackController::PlayFall), "PlayFall");
    return clip;
}

// Sets back each property that the warning and the fall animate. Platform::Restore puts back the
// same values directly, so a track on a further property needs its counterpart in both places.
std::shared_ptr<AnimationClip> PlatformResetClip()
{
    auto clip = Clip("Reset", 0.05f);
    clip->AddTrack("", AnimatedProperty::PositionY, AnimationCurve::Constant(0.0f));
    clip->AddTrack("", AnimatedProperty::RotationZ, AnimationCurve::Constant(0.0f));
    clip->AddTrack("Warn", AnimatedProperty::Alpha, AnimationCurve::Constant(0.0f));
    clip->AddSpriteTrack("Crack", {{0.0f, nullptr}});
    return clip;
}
}  // namespace

// Each width needs its own controller because the warning clip holds that width's crack sprites;
// the states and triggers are the same for all.
std::shared_ptr<engine::AnimatorController> MakePlatformController(int widthIndex)
{
    auto c = std::make_shared<engine::AnimatorController>("Platform");
    c->AddTrigger("Warn");
    c->AddTrigger("Fall");
    c->AddTrigger("Reset");
    auto& idle = c->AddState("Idle");
    auto& warn = c->AddState("Warn", WarnClip(widthIndex));
    auto& fall = c->AddState("Fall", FallClip());
    auto& reset = c->AddState("Reset", PlatformResetClip());
    c->layer(0).SetDefaultState(idle);
    OnTrigger(*c, warn, "Warn");
    OnTrigger(*c, fall, "Fall");
    OnTrigger(*c, reset, "Reset");
    // Only the reset leads back to idle by itself. Warn and Fall have no way out but another
    // trigger, so a fallen platform stays down until it is reset.
    ThenIdle(reset, idle);
    return c;
}

// Works on the container around the platform, so its motion comes on top of what the platform's
// own controller does and neither overwrites the other. As there, the destroyed pose holds until
// "Reset" is triggered.
std::shared_ptr<engine::AnimatorController> MakePlatformContainerController()
{
    auto c = std::make_shared<engine::AnimatorController>("PlatformContainer");
    c->AddTrigger("Destroy");
    c->AddTrigger("Reset");
    auto& idle = c->AddState("Idle");
    // Landing back on a used pole: the whole cap tips over and drops at once.
    auto destroyClip = Clip("Destroy", 0.6f);
    destroyClip->AddTrack("", AnimatedProperty::PositionY,
                          AnimationCurve::Linear(0.0f, 0.0f, 0.6f, -6.0f, Ease::EaseIn));
    destroyClip->AddTrack("", AnimatedProperty::RotationZ,
                          AnimationCurve::Linear(0.0f, 0.0f, 0.6f, 40.0f));
    auto resetClip = Clip("Reset", 0.05f);
    resetClip->AddTrack("", AnimatedProperty::PositionY, AnimationCurve::Constant(0.0f));
    resetClip->AddTrack("", AnimatedProperty::RotationZ, AnimationCurve::Constant(0.0f));
    auto& destroy = c->AddState("Destroy", destroyClip);
    auto& reset = c->AddState("Reset", resetClip);
    c->layer(0).SetDefaultState(idle);
    OnTrigger(*c, destroy, "Destroy");
    OnTrigger(*c, reset, "Reset");
    ThenIdle(reset, idle);
    return c;
}

// Makes the controller for a power-up or, with isDiamond, for the diamond; only the pickup clip
// differs. The item rests in Hidden, which has no clip, until "Appear" is triggered.
std::shared_ptr<engine::AnimatorController> MakeItemController(bool isDiamond)
{
    auto c = std::make_shared<engine::AnimatorController>(isDiamond ? "Diamond" : "Item");
    c->AddTrigger("Appear");
    c->AddTrigger("Disappear");
    c->AddTrigger("Pickup");
    c->AddFloat("NormalizedTime", 0.0f);
    auto& hidden = c->AddState("Hidden");
    auto appear = Clip("Appear", 0.3f);
    appear->AddTrack("", AnimatedProperty::ScaleX,
                     AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f, Ease::Back));
    appear->AddTrack("", AnimatedProperty::ScaleY,
                     AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f, Ease::Back));
    // The same instance is shown again and again, so appearing has to undo the last pickup: that
    // fades the glow and a power-up's sprite to 0 and leaves a diamond's NormalizedTime at 1.
    appear->AddTrack("Sprite", AnimatedProperty::Alpha, AnimationCurve::Constant(1.0f));
    appear->AddTrack("Glow", AnimatedProperty::Alpha, AnimationCurve::Constant(0.6f));
    appear->AddParameterTrack("NormalizedTime", AnimationCurve::Constant(0.0f));
    auto floating = Clip("Float", 1.6f, true);
    // Bobs the "Sprite" child and not the root, so the place the spawner gave the item is left
    // alone. The curve starts and ends at 0, which lets the loop run on without a jump.
    floating->AddTrack(
        "Sprite", AnimatedProperty::PositionY,
        AnimationCurve(
            {{0.0f, 0.0f, Ease::EaseInOut}, {0.8f, 0.12f, Ease::EaseInOut}, {1.6f, 0.0f}}));
    auto disappear = Clip("Disappear", 0.3f);
    disappear->AddTrack("", AnimatedProperty::ScaleX,
                        AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f, Ease::EaseIn));
    disappear->AddTrack("", AnimatedProperty::ScaleY,
                        AnimationCurve::Linear(0.0f, 1.0f, 0.3f, 0.0f, Ease::EaseIn));
    // Nothing leads out of Disappear or Pickup on its own; the event at the end of each clip calls
    // Initialize to finish the showing.
    disappear->AddEvent(0.3f, AnimationEvent::Call(&Item::Initialize), "Initialize");
    const float pickupLength = isDiamond ? 0.7f : 0.35f;
    auto pickup = Clip("Pickup", pickupLength);
    pickup->AddTrack("Glow", AnimatedProperty::Alpha,
                     AnimationCurve::Linear(0.0f, 0.6f, 0.2f, 0.0f));
    if (isDiamond)
    {
        // Flies to the counter along NormalizedTime, shrinking on the way.
        pickup->AddParameterTrack(
            "NormalizedTime", AnimationCurve::Linear(0.0f, 0.0f, pickupLength, 1.0f, Ease::EaseIn));
        pickup->AddTrack("", AnimatedProperty::ScaleX,
                         AnimationCurve::Linear(0.0f, 1.3f, pickupLength, 0.6f));
        pickup->AddTrack("", AnimatedProperty::ScaleY,
                         AnimationCurve::Linear(0.0f, 1.3f, pickupLength, 0.6f));
        // The gem is added when the flight ends at 0.7, not when the cat touches the diamond.
        // Initialize has the same time and is added to the clip after this event.
        pickup->AddEvent(pickupLength, AnimationEvent::Call(&Diamond::AddGem), "AddGem");
    }
    else
    {
        // A power-up does not fly anywhere: it swells to 1.7 times its size and fades out where it
        // was taken.
        pickup->AddTrack("", AnimatedProperty::ScaleX,
                         AnimationCurve::Linear(0.0f, 1.0f, pickupLength, 1.7f));
        pickup->AddTrack("", AnimatedProperty::ScaleY,
                         AnimationCurve::Linear(0.0f, 1.0f, pickupLength, 1.7f));
        pickup->AddTrack("Sprite", AnimatedProperty::Alpha,
                         AnimationCurve::Linear(0.0f, 1.0f, pickupLength, 0.0f));
    }
    pickup->AddEvent(pickupLength, AnimationEvent::Call(&Item::Initialize), "Initialize");
    auto& appearState = c->AddState("Appear", appear);
    auto& floatState = c->AddState("Float", floating);
    auto& disappearState = c->AddState("Disappear", disappear);
    auto& pickupState = c->AddState("Pickup", pickup);
    c->layer(0).SetDefaultState(hidden);
    OnTrigger(*c, appearState, "Appear");
    OnTrigger(*c, disappearState, "Disappear");
    OnTrigger(*c, pickupState, "Pickup");
    ThenIdle(appearState, floatState);
    return c;
}

namespace
{
// One set serves every instance. The platform controllers are indexed by width index, like
// WidthNames; the three others do not depend on the width.
struct Controllers
{
    std::array<std::shared_ptr<engine::AnimatorController>, 6> platforms;
    std::shared_ptr<engine::AnimatorController> container = MakePlatformContainerController();
    std::shared_ptr<engine::AnimatorController> item = MakeItemController(false);
    std::shared_ptr<engine::AnimatorController> diamond = MakeItemController(true);
    Controllers()
    {
        for (int i = 0; i < 6; ++i)
            platforms[static_cast<std::size_t>(i)] = MakePlatformController(i);
    }
};

// One platform: the cap with its solid box (top at the pivot's height, left
// edge at the pivot), the pole body below it, the warning glow, the cracks
// and the sign holder on the pole.
void BuildPlatform(GameObject& root, int widthIndex,
                   const std::shared_ptr<engine::AnimatorController>& controller)
{
    const std::string w = WidthNames[static_cast<std::size_t>(widthIndex)];
    const float width = Ground::WidthVariants[static_cast<std::size_t>(widthIndex)];
    auto& cap = root.AddComponent<engine::BoxCollider2D>(
        engine::Vector2{width, WorldTuning::PlatformThickness});
    // Shifting the box by half its size puts the pivot at its top left corner: a width of 1.0
    // gives an offset of 0.5 and a box from 0 to 1. The spawner's and the pole's positions count
    // on that corner.
    cap.SetOffset({width * 0.5f, -WorldTuning::PlatformThickness * 0.5f});
    // A rough cap: a cat coming down at speed stops where its feet touch
    // instead of sliding towards the edge.
    static const auto rough =
        engine::PhysicsMaterial2D::Create("PlatformCap", WorldTuning::CapFriction, 0.0f);
    cap.SetSharedMaterial(rough);
    AddSprite(Child(root, "Body", {width * 0.5f, -0.2f}), "pole_body", PoleBodyOrder);
    auto& warn = AddSprite(Child(root, "Warn"), "platform_warn_" + w, WarnOrder);
    // Idle has no clip to drive the glow, so it must start out transparent or it would show before
    // any warning.
    warn.SetColor({1, 1, 1, 0});
    AddSprite(Child(root, "Cap"), "platform_" + w, CapOrder);
    auto& crack = AddSprite(Child(root, "Crack"), "", CrackOrder);
    auto& platform = root.AddComponent<Platform>();
    // These point into this copy's own tree, so Platform::Restore changes only the platform it is
    // called on.
    platform.cap = &cap;
    platform.warn = &warn;
    platform.crack = &crack;
    platform.signContainer = &Child(root, "SignContainer", {width * 0.5f, -1.05f});
    // A sign hung on a pooled platform in play finds its place there.
    platform.signContainer->transform().ReserveChildren(1);
    // Sits on the same object as the Animator because the events of the clips call its PlayCrack
    // and PlayFall.
    root.AddComponent<PoleCrackController>();
    root.AddComponent<engine::Animator>(controller);
    SetLayerRecursive(root, WorldLayers::World);
}

// A pole: the landing sensor on the pole object, the container that slides
// the platform, and a platform of width index 3 (the first pole's width).
void BuildPole(GameObject& root, const std::shared_ptr<Controllers>& controllers,
               const engine::Prefab& firstPlatform)
{
    const float width = Ground::WidthVariants[3];
    auto& sensor =
        root.AddComponent<engine::BoxCollider2D>(engine::Vector2{width, WorldTuning::SensorHeight});
    sensor.SetIsTrigger(true);
    // Centred on the pivot's height, the sensor reaches equally far above and below the top of the
    // cap. Only its x offset depends on the width.
    sensor.SetOffset({width * 0.5f, 0.0f});
    GameObject& container = Child(root, "PlatformContainer");
    // Keeps the animator's state while the object is disabled, so switching a pole off and on does
    // not throw its container back to the default state.
    container.AddComponent<engine::Animator>(controllers->container)
        .SetKeepAnimatorStateOnDisable(true);
    // This platform is built straight from the prefab, not taken from the spawner's pool. On poles
    // added by GroundSetup, SetPlatform then puts one of the drawn width in its place.
    GameObject& platform = engine::Instantiate(firstPlatform, &container.transform());
    auto& ground = root.AddComponent<Ground>();
    ground.platformContainer = &container;
    ground.platform = &platform;
    root.SetTag("Ground");
    SetLayerRecursive(root, WorldLayers::World);
}

template <typename ItemType>
void BuildItem(GameObject& root, const char* sprite,
               const std::shared_ptr<engine::AnimatorController>& controller)
{
    AddSprite(Child(root, "Glow"), "item_glow", ItemOrder).SetColor({1, 1, 1, 0.6f});
    AddSprite(Child(root, "Sprite"), sprite, ItemOrder + 1);
    root.AddComponent<engine::BoxCollider2D>(engine::Vector2{0.55f, 0.55f}).SetIsTrigger(true);
    auto& animator = root.AddComponent<engine::Animator>(controller);
    auto& item = root.AddComponent<ItemType>();
    // ItemType differs per instantiation, and if constexpr drops this line for the power-ups, so
    // they need no gemAnimator member to compile.
    if constexpr (std::is_same_v<ItemType, Diamond>)
        item.gemAnimator = &animator;
    SetLayerRecursive(root, WorldLayers::World);
}

engine::Prefab SignPrefab(const std::string& sprite)
{
    // The sprite name is captured by value, because the builder runs after this function has
    // returned and its parameter is gone.
    return engine::Prefab(sprite,
                          [sprite](GameObject& root)
                          {
                              AddSprite(root, sprite, SignOrder);
                              SetLayerRecursive(root, WorldLayers::World);
                          });
}

void FillTemplates(TemplatesContainer& templates, const std::shared_ptr<Controllers>& controllers)
{
    templates.platforms.clear();
    // The order matters: the position in the list is the width index that the spawner uses, both
    // for drawn widths and for its fixed platforms[3].
    for (int i = 0; i < 6; ++i)
    {
        const std::string name = std::string("platform_") + WidthNames[static_cast<std::size_t>(i)];
        auto controller = controllers->platforms[static_cast<std::size_t>(i)];
        templates.platforms.emplace_back(
            name, [i, controller](GameObject& root) { BuildPlatform(root, i, controller); });
    }
    templates.signs.clear();
    for (const char* s : {"sign_01", "sign_02", "sign_03", "sign_04"})
        templates.signs.push_back(SignPrefab(s));
    templates.arrowUpSign = SignPrefab("sign_arrow_up");
    templates.arrowDownSign = SignPrefab("sign_arrow_down");
    // The pointer is taken once the list is full, because adding entries could move them and leave
    // it dangling. For the same reason the list must stay as it is while poles are still built
    // from initialGround.
    const engine::Prefab* first = &templates.platforms[3];
    templates.initialGround = engine::Prefab(
        "Ground", [controllers, first](GameObject& root) { BuildPole(root, controllers, *first); });
}

// Stores prefabs only; Spawner::GeneratePowerups makes the one live instance of each. The four
// power-ups share a controller, while the diamond has its own for the flight to the counter.
void SetItemTemplates(Spawner& spawner, const std::shared_ptr<Controllers>& c)
{
    spawner.doNotDestroyGroundPowerupTemplate =
        engine::Prefab("DoNotDestroyGroundPowerup", [c](GameObject& r)
                       { BuildItem<DoNotDestroyGroundPowerup>(r, "item_time_up", c->item); });
    spawner.extendPredictTrajectoryLinePowerupTemplate = engine::Prefab(
        "ExtendPredictTrajectoryLinePowerup", [c](GameObject& r)
        { BuildItem<ExtendPredictTrajectoryLinePowerup>(r, "item_aim_line", c->item); });
    spawner.freezeRotationPowerupTemplate =
        engine::Prefab("FreezeRotationPowerup", [c](GameObject& r)
                       { BuildItem<FreezeRotationPowerup>(r, "item_freeze_rotation", c->item); });
    spawner.lessTimeGroundDestructionTemplate =
        engine::Prefab("GroundDestructionLessTimeItem", [c](GameObject& r)
                       { BuildItem<GroundDestructionLessTimeItem>(r, "item_time_down", c->item); });
    spawner.diamondTemplate = engine::Prefab(
        "Diamond", [c](GameObject& r) { BuildItem<Diamond>(r, "item_diamond", c->diamond); });
}

void BuildLoseArea(GameObject& world, SceneRefs& refs)
{
    GameObject& area = Child(world, "LoseArea", {0.0f, -20.0f});
    area.AddComponent<engine::BoxCollider2D>(engine::Vector2{30.0f, WorldTuning::LoseAreaHeight})
        .SetIsTrigger(true);
    area.AddComponent<LoseArea>();
    area.SetLayer(WorldLayers::LoseArea);
    // The last argument says whether to ignore the pair, so it is false for the default layer
    // alone: World, layer 10, passes true and is ignored, while layer 0 passes false and still
    // meets the area.
    for (int layer = 0; layer < engine::Physics2D::kLayerCount; ++layer)
        engine::Physics2D::IgnoreLayerCollision(WorldLayers::LoseArea, layer,
                                                layer != WorldLayers::Default);
    // Live only while a run is: the camera activates it when the run starts.
    area.SetActive(false);
    refs.loseArea = &area;
}
}  // namespace

void BuildWorld(SceneRefs& refs)
{
    auto controllers = std::make_shared<Controllers>();
    TemplatesContainer* templates =
        refs.managerObject ? refs.managerObject->GetComponent<TemplatesContainer>() : nullptr;
    GameObject& world = GameObject::Create("World");
    refs.world = &world;
    GameObject& grounds = Child(world, "Grounds");
    GameObject& actors = Child(world, "Actors");
    refs.actors = &actors;
    const bool cat = WIRING_NEED(refs.cat);
    if (WIRING_NEED(templates))
    {
        // The templates must be filled before the next step, which instantiates initialGround.
        FillTemplates(*templates, controllers);
        // The scene's pole stands under the cat, its centre below the cat's feet.
        GameObject& pole = engine::Instantiate(templates->initialGround, &grounds.transform());
        if (cat)
        {
            const engine::Vector3 c = refs.cat->transform().position();
            // The pivot is the pole's left edge, so half the width is taken off to centre it: a
            // cat at 2.0 and a width of 1.0 put the pole at 1.5, covering 1.5 to 2.5. Without a
            // cat the pole stays where it was created.
            pole.transform().SetPosition({c.x - Ground::WidthVariants[3] * 0.5f, c.y, 0.0f});
        }
    }
    // Passing true keeps the cat's world position, so it remains above the pole just placed for
    // it.
    if (cat)
        refs.cat->transform().SetParent(&actors.transform(), true);
    // Three separate holders are needed: Spawner::Start moves the platform and sign holders out of
    // view, and it creates the items only if the PowerUps holder is still empty.
    GameObject& platforms = Child(world, "Platforms");
    GameObject& signs = Child(world, "Signs");
    GameObject& powerUps = Child(world, "PowerUps");
    auto& spawner = world.AddComponent<Spawner>();
    // The spawner's fields and item templates must be set before its Start runs, since that is
    // where it parks the containers and builds its instances from them.
    spawner.InitialPoleYOffset = WorldTuning::InitialPoleYOffset;
    spawner.GroundsContainer = &grounds.transform();
    spawner.Actors = &actors.transform();
    spawner.PlatformsContainer = &platforms;
    spawner.SignsContainer = &signs;
    spawner.PowerUps = &powerUps;
    SetItemTemplates(spawner, controllers);
    BuildLoseArea(world, refs);
}

}  // namespace game
