/*
 * Runs a pole from placement to collapse. SetPlatform hangs a platform under the container, out of
 * view below, and the slide routines bring it up. The trigger callbacks use wasReached to tell a
 * first landing from a return to a used pole. The collapse countdown is kept twice: a coroutine
 * brings the pole down, and destructionDeltaTime counts along so that Resume can carry on with the
 * time left. A continue resets this state and sets the camera and cat up around the same pole.
 */
#include "game/world/Ground.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/SharedData.h"
#include "game/core/Tags.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/ui/HudClearance.h"
#include "game/world/ItemsManager.h"
#include "game/world/Platform.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
// Local to the pole: the container waits ten units below its resting place, and SlideContainerUp
// raises it from there.
constexpr engine::Vector3 HiddenPlatformPosition{0.0f, -10.0f, 0.0f};

engine::Animator* AnimatorOf(engine::GameObject* object)
{
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

// The last solid box of the tree, depth first, inactive objects included.
void FindLastSolidBox(const engine::GameObject& object, engine::BoxCollider2D*& last)
{
    // Each match overwrites the one before, so the deepest, latest box wins. Triggers are skipped,
    // which keeps the landing sensor out. Disabled boxes still count: a collapsed pole keeps its
    // width, and its collider can be found again to be switched back on.
    for (const auto& c : object.components())
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get());
            box && !c->isDestroyed() && !box->isTrigger() && !object.isDestroyed())
            last = box;
    for (const engine::Transform* child : object.transform().children())
        FindLastSolidBox(child->gameObject(), last);
}

// Pooled copies come from the spawner; without one they are built and destroyed.
engine::ObjectPool* PoolOf(engine::ObjectPool& (Spawner::*pool)())
{
    Spawner* spawner = GameManager::Spawner();
    return ENGINE_CHECK(spawner) ? &(spawner->*pool)() : nullptr;
}

void GiveBack(engine::GameObject& copy, engine::ObjectPool& (Spawner::*pool)())
{
    if (engine::ObjectPool* p = PoolOf(pool))
        p->Give(copy);
    else
        engine::Destroy(copy);
}

void SetAnimatorEnabled(engine::Animator* a, bool value)
{
    if (a)
        a->SetEnabled(value);
}

void SetTrigger(engine::Animator* a, const char* name)
{
    if (a)
        a->SetTrigger(name);
}

// How far the cat's drawn sprites reach above its feet (its origin).
float DrawnHeight(const Cat& cat)
{
    // Starting from the feet means the result is never negative, and it is 0 when no enabled
    // renderer has a sprite.
    std::vector<engine::SpriteRenderer*> renderers;
    cat.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(renderers);
    const float feet = cat.transform().position().y;
    float top = feet;
    for (const engine::SpriteRenderer* r : renderers)
        if (r->enabled() && r->sprite())
            top = std::max(top, r->bounds().yMax());
    return top - feet;
}

void PlayPoleSound(const engine::AudioClipPtr SoundBank::PoleClips::*clip)
{
    if (SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->Pole.*clip, MainMixerController::PoleClips, 1.0f);
}
}  // namespace

void Ground::Awake()
{
    platformContainerAnimator = AnimatorOf(platformContainer);
    animator = AnimatorOf(platform.Get());
    catLeftGround = false;
    isCloseToDestroy = false;
    wasReached = false;
    destructionDeltaTime = 0.0f;
    destroyGroundRoutine = {};
}

engine::BoxCollider2D* Ground::GetNonTriggerBoxCollider() const
{
    // Searches the tree on every call, so a platform swap needs no cached pointer updated.
    engine::BoxCollider2D* last = nullptr;
    FindLastSolidBox(gameObject(), last);
    return last;
}

engine::Animator* Ground::PlatformAnimator() const
{
    return animator.Get();
}

// Looks on the pole object itself, unlike GetNonTriggerBoxCollider, which walks the whole tree for
// the solid box.
engine::BoxCollider2D* Ground::SensorCollider() const
{
    return GetComponent<engine::BoxCollider2D>();
}

// The box's own size without any transform scale, or 0 while the pole has no solid box.
float Ground::Width() const
{
    const engine::BoxCollider2D* box = GetNonTriggerBoxCollider();
    return box ? box->size().x : 0.0f;
}

engine::Vector3 Ground::GetPositionForCenterPivot() const
{
    return transform().position() +
           engine::Vector3{Width() * transform().localScale().x * 0.5f, 0.0f, 0.0f};
}

// Forgets the countdown's handle without stopping it. Where a countdown may be running, call
// StopDestroyGroundRoutine first, since afterwards there is no handle to stop it by.
void Ground::ClearRunState()
{
    catLeftGround = false;
    isCloseToDestroy = false;
    wasReached = false;
    destructionDeltaTime = 0.0f;
    destroyGroundRoutine = {};
}

void Ground::Initialize()
{
    ClearRunState();
}

// Ignores the first touch, when wasReached is still false; OnTriggerStay2D deals with that one
// once the cat is at rest.
void Ground::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.CompareTag(Tags::Player) || !wasReached)
        return;
    // Coming back onto a pole already used destroys it under the cat.
    SetTrigger(platformContainerAnimator, "Destroy");
    PlayPoleSound(&SoundBank::PoleClips::FallSamePlatform);
    if (Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat))
        cat->StopInMidAir();
}

void Ground::OnTriggerStay2D(engine::Collider2D& other)
{
    if (!other.CompareTag(Tags::Player) || wasReached)
        return;
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    // The squared speed is compared, so 1e-10 means slower than 0.00001 units per second: a
    // landing counts only when the cat has practically stopped, not while it slides or bounces.
    if (!body || body->velocity().sqrMagnitude() >= 1e-10f)
        return;
    if (Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat))
        cat->ApplyCatGroundCollision(*this);
    // From here on OnTriggerStay2D returns early, so a landing is reported once, and the next
    // entry counts as a return.
    wasReached = true;
}

void Ground::OnTriggerExit2D(engine::Collider2D& other)
{
    if (other.CompareTag(Tags::Player))
        catLeftGround = true;
}

void Ground::StartDestroying()
{
    ItemsManager* items = GameManager::ItemsManager();
    // Without an items manager the default delay is used.
    destructionTime =
        items ? items->GroundDestructionTime() : ItemsManager::GroundDestructionDefaultTime;
    destructionDeltaTime = destructionTime;
    // The warning's speed is the clip length over the delay: a 6 s delay plays the 5 s clip at
    // 5/6, about 0.83 of normal speed.
    SetTrigger(animator.Get(), "Warn");
    // The 5 s warning clip is stretched to end exactly at the collapse.
    if (animator)
        animator->SetSpeed(WarningAnimationTime / destructionTime);
    StartDestroyGroundRoutine(destructionTime);
    SharedData::fastJumpTimer = 0.0f;
}

void Ground::FixedUpdate()
{
    // Zero or less means no countdown is running. Pausing freezes the value, which Resume then
    // uses as the new delay.
    if (destructionDeltaTime <= 0.0f || isPaused)
        return;
    destructionDeltaTime -= engine::Time::fixedDeltaTime();
    // Marks the last half second before the collapse.
    if (destructionDeltaTime <= 0.5f && !isCloseToDestroy)
        isCloseToDestroy = true;
}

void Ground::StartDestroyGroundRoutine(float delay)
{
    destroyGroundRoutine = StartCoroutine(DestroyGround(delay));
}

// Leaves destroyGroundRoutine itself untouched, because Resume tests it to see whether a countdown
// had been started.
void Ground::StopDestroyGroundRoutine()
{
    if (destroyGroundRoutine)
        StopCoroutine(destroyGroundRoutine);
}

engine::Routine Ground::DestroyGround(float delay)
{
    co_await engine::WaitForSeconds(delay);
    isCloseToDestroy = true;
    // StartDestroying changed the speed to fit the warning to the delay; without this the fall
    // would play at that stretched rate.
    if (animator)
        animator->SetSpeed(1.0f);
    SetTrigger(animator.Get(), "Fall");
    // The collider goes off whether or not the cat is still here, so the falling pole no longer
    // holds anything up.
    SetPlatformColliderEnabled(false);
    // A cat that has already jumped off is left alone; only one still on the pole falls with it.
    if (catLeftGround)
        co_return;
    if (Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat))
    {
        cat->SetIsFalling(true);
        cat->StopInMidAir();
    }
}

void Ground::SetPlatformColliderEnabled(bool value)
{
    if (engine::BoxCollider2D* box = GetNonTriggerBoxCollider())
        box->SetEnabled(value);
}

// The index must lie within WidthVariants. The offset is half the width because the pole's origin
// is its left edge: a width of 2 gives a sensor from x 0 to 2. Height and vertical offset stay as
// they are.
void Ground::SetGroundTriggerSize(int widthVariantIndex)
{
    engine::BoxCollider2D* sensor = SensorCollider();
    if (!sensor)
        return;
    const float w = WidthVariants[static_cast<std::size_t>(widthVariantIndex)];
    sensor->SetSize({w, sensor->size().y});
    sensor->SetOffset({w * 0.5f, sensor->offset().y});
}

void Ground::GiveBackSign()
{
    if (engine::GameObject* old = sign.Get())
        GiveBack(*old, &Spawner::SignPool);
    sign = nullptr;
}

void Ground::RemovePlatforms()
{
    if (!ENGINE_CHECK(platformContainer))
        return;
    GiveBackSign();
    // Out of the tree at once, so Width and the finders see only the new platform.
    engine::Transform& container = platformContainer->transform();
    while (container.childCount() > 0)
    {
        // Detaching the child lowers childCount, which is what ends the loop; taking the last one
        // each time leaves the order of the others alone.
        engine::GameObject& old = container.GetChild(container.childCount() - 1)->gameObject();
        old.SetActive(false);
        old.transform().SetParent(nullptr, true);
        GiveBack(old, &Spawner::PlatformPool);
    }
    platform = nullptr;
}

// Leaves the container hidden and its animator off, so a slide routine must follow to show the
// pole. The `animator` field is not updated here; LoadAnimator does that.
void Ground::SetPlatform(const engine::GameObject& platformTemplate)
{
    RemovePlatforms();
    // The container's animator stays off while code sets its position, and comes back on after the
    // slide.
    SetAnimatorEnabled(platformContainerAnimator, false);
    engine::ObjectPool* pool = PoolOf(&Spawner::PlatformPool);
    engine::Transform* parent = &platformContainer->transform();
    engine::GameObject& copy =
        pool ? pool->Take(platformTemplate, parent) : engine::Instantiate(platformTemplate, parent);
    copy.SetActive(true);
    if (auto* p = copy.GetComponent<Platform>())
        p->Restore();
    platform = copy;
    platformContainer->transform().SetLocalPosition(HiddenPlatformPosition);
    copy.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
}

engine::Routine Ground::LoadAnimator()
{
    // Waiting for the end of the frame means the platform looked up is the one in place by then.
    co_await engine::WaitForEndOfFrame();
    animator = AnimatorOf(platform.Get());
}

void Ground::ResetToInitialState()
{
    SetTrigger(platformContainerAnimator, "Reset");
    GiveBackSign();
    // Must come before ClearRunState, which drops the handle needed to stop the countdown.
    StopDestroyGroundRoutine();
    isFirst = false;
    ClearRunState();
}

engine::Routine Ground::SlideContainerUp(float TimeToFinish)
{
    engine::Transform& container = platformContainer->transform();
    const engine::Vector3 start = container.localPosition();
    float t = 0.0f;
    while (t < 1.0f)
    {
        // Progress is a share of the duration: with 0.5 s and 1/60 s frames each step adds about
        // 0.033, so the slide takes about 30 frames.
        t += engine::Time::deltaTime() / TimeToFinish;
        container.SetLocalPosition(engine::Vector3::Lerp(start, {0.0f, 0.0f, 0.0f}, t));
        co_await engine::NextFrame();
    }
}

engine::Routine Ground::MoveToTopGameplay(float TimeToFinish)
{
    co_await SlideContainerUp(TimeToFinish);
    SetAnimatorEnabled(platformContainerAnimator, true);
    co_await engine::NextFrame();
}

// Shifts the whole pole one unit to the left at constant speed, whereas the other slides move just
// the container inside it.
engine::Routine Ground::MoveAway(float TimeToFinish)
{
    engine::Transform& pole = transform();
    const engine::Vector3 p = pole.localPosition();
    const engine::Vector3 target = p - engine::Vector3{1.0f, 0.0f, 0.0f};
    float t = 0.0f;
    while (t < 1.0f)
    {
        t += engine::Time::deltaTime() / TimeToFinish;
        pole.SetLocalPosition(engine::Vector3::Lerp(p, target, t));
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

void Ground::ResetForContinue()
{
    // The old countdown is stopped while its handle is still held; ClearRunState below forgets it.
    StopDestroyGroundRoutine();
    CameraScript* cameraScript = GameManager::CameraScript();
    if (ENGINE_CHECK(cameraScript))
        cameraScript->StopMoves();
    GameManager::SetState(GameState::Running);
    SetTrigger(animator.Get(), "Reset");
    SetAnimatorEnabled(platformContainerAnimator, false);
    platformContainer->transform().SetLocalPosition(HiddenPlatformPosition);
    // The collapse switched the solid box off; the cat needs it back to land on.
    SetPlatformColliderEnabled(true);
    ClearRunState();
    isFirst = true;

    const engine::Vector3 pole = transform().position();
    const Spawner* spawner = GameManager::Spawner();
    const float yOffset = spawner ? spawner->InitialPoleYOffset : 0.0f;
    if (ENGINE_CHECK(cameraScript))
    {
        engine::Transform& cam = cameraScript->transform();
        // A quarter of the view to the right of the pole: with a view 8 units wide the camera sits
        // 2 units right of the pole's origin, which then shows 2 units in from the left edge.
        cam.SetPosition({pole.x + CameraScript::CameraSize::Width() / 4.0f, pole.y - yOffset,
                         cam.position().z});
    }
    // Above the pole's centre, from where it drops on: at the top edge of the
    // view, or lower so that it starts under the score box, not behind it.
    if (Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat))
    {
        const float top = pole.y + 0.5f + CameraScript::CameraSize::Height() * 0.5f;
        cat->SetCat(
            {pole.x + Width() * 0.5f, HudClearance::StartBelow(top, DrawnHeight(*cat)), pole.z});
    }
    StartCoroutine(MoveToTop(0.5f));
}

// The slide after a continue. Unlike MoveToTopGameplay, it also waits for the cat, then switches
// on the slingshot and the LooseArea object, so neither is enabled here while the cat is still
// dropping.
engine::Routine Ground::MoveToTop(float TimeToFinish)
{
    co_await SlideContainerUp(TimeToFinish);
    SetAnimatorEnabled(platformContainerAnimator, true);
    SetTrigger(platformContainerAnimator, "Reset");
    co_await engine::WaitUntil(
        []
        {
            Cat* cat = GameManager::Cat();
            // A missing cat ends the wait too, as otherwise the routine would never finish.
            return !cat || cat->CanJump();
        });
    if (Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat) && cat->Slingshot())
        cat->Slingshot()->SetEnabled(true);
    if (CameraScript* cameraScript = GameManager::CameraScript();
        ENGINE_CHECK(cameraScript) && cameraScript->LooseArea)
        cameraScript->LooseArea->SetActive(true);
    co_await engine::NextFrame();
}

void Ground::Pause()
{
    SetAnimatorEnabled(animator.Get(), false);
    // Stops FixedUpdate from counting down, so the time left is kept for Resume.
    isPaused = true;
    StopDestroyGroundRoutine();
}

void Ground::Resume()
{
    SetAnimatorEnabled(animator.Get(), true);
    isPaused = false;
    // Restarts just the delay, with the time left: a 6 s countdown paused after 2 s goes on for
    // about 4 s. Calling StartDestroying instead would begin the full delay and the warning again.
    if (destroyGroundRoutine)
        StartDestroyGroundRoutine(destructionDeltaTime);
}

}  // namespace game
