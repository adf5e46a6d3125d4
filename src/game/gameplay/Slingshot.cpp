/*
 * Runs the drag, the arc and the shot from LateUpdate: the tutorial hook first, then the aim step,
 * then the move back to the cat. An aimed frame with enough pull feeds cachedAimForce, averaged
 * for the drawn arc; cachedForce, whose oldest entry becomes the shot unless the delay is 0; and
 * anglesQueue, whose oldest angle colours the arc and decides whether a release may fire. Firing
 * empties both force lists and disables the component, so aiming resumes only once it is enabled
 * again. Start must have set the controller and the pull scale before a drag can be read.
 */
#include "game/gameplay/Slingshot.h"

#include <cmath>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/core/PhonePlatform.h"
#include "game/core/SharedData.h"
#include "game/gameplay/BallisticsExtension.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/IController.h"
#include "game/scene/SceneTuning.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHand.h"
#include "game/ui/MainMenuController.h"
#include "game/world/ItemsManager.h"

namespace game
{
using engine::Vector2;
using engine::Vector3;

namespace
{
bool IsRunning()
{
    return GameManager::State() == GameState::Running;
}
}  // namespace

void Slingshot::Awake()
{
    // Without a cat the body handle stays empty, and CalculateAndDrawPoints then draws nothing.
    if (cat)
    {
        catRigidbody = cat->CatRigidbody();
        cat->SetSlingshot(this);
    }
    lineRenderer = GetComponent<engine::LineRenderer>();
    // "tut_next" is 1 only on a new installation or after the developer button.
    if (engine::PlayerPrefs::GetInt(TutNextKey, 1) == 1)
        setNormalTutorial();
}

// Clears the key so that the next Awake does not start the guided run again, then shows the
// overlay at step 0. Setting beginTutorial makes TutorialFirstStep drop old forces once.
void Slingshot::setNormalTutorial()
{
    engine::PlayerPrefs::SetInt(TutNextKey, 0);
    SharedData::SetShowTutorial(true);
    MoveToCat();
    beginTutorial = true;
    // The hand starts its loop from the lifted finger when it is shown.
    if (ENGINE_CHECK(tutorialObject))
        tutorialObject->SetActive(true);
    TutorialController::tutorialStep = 0;
}

// FireCat disables the component, so each return to aiming lets the tutorial's first step clear
// the force lists afresh.
void Slingshot::OnEnable()
{
    beginTutorial = true;
}

// At 720 pixels and the reference density, side is 720 and the result is 0.01 * 1468.6 / 1018.2,
// about 0.0144 units per pixel. Doubling the width halves it, so a drag over the same share of the
// width pulls equally far. Neither argument may be zero.
float Slingshot::DistanceMultiplierFor(float screenWidth, float dpi)
{
    // The width twice, not width and height: the pull scales with the
    // screen's physical width only.
    const float side = screenWidth * dpi / SceneTuning::ReferenceScreenDpi;
    const Vector2 s{side, side};
    return BaseDistanceMultiplier * BaseResolution.magnitude() / s.magnitude();
}

float Slingshot::ScreenDpi()
{
    // A desktop window reports its monitor's density, whatever the window's
    // size; the value of a phone of the reference screen keeps a full pull
    // the same share of the window everywhere.
    return IsPhonePlatform() ? engine::Screen::dpi() : SceneTuning::DesktopScreenDpi;
}

void Slingshot::Start()
{
    MoveToCat();
    controller = GameManager::Controller();
    const float dpi = ScreenDpi();
    engine::Log::Info("TLH::dpi = " + std::to_string(dpi));
    // Measured once; LookAtTargetDirection divides by this factor, so it must be nonzero before a
    // drag begins.
    distanceMultiplier = DistanceMultiplierFor(static_cast<float>(engine::Screen::width()), dpi);
}

void Slingshot::Update()
{
    // The cast drops the fraction: a slider at 5.9 gives 5 frames.
    if (delayFramesSlider)
        trajectoryDelayFrames = static_cast<int>(delayFramesSlider());
}

// The hook comes before the aim step because the first tutorial step turns the slingshot to 0,
// which a running drag then overwrites. MoveToCat also runs while the cat falls, when aiming is
// skipped.
void Slingshot::LateUpdate()
{
    TutorialHook();
    const bool touched = controller && controller->IsScreenTouched();
    // The hand and its caption are shown and hidden by the tutorial controller.
    if (TutorialController::tutorialMode && !enabledFakeScreen &&
        GameManager::State() == GameState::Menu)
        MainMenuController::enableFakeSplash();
    if (cat && !cat->IsFalling())
        AimOrFire();
    // In step 0, outside a drag, a hidden or missing overlay means nobody is demonstrating, so a
    // leftover arc is wiped.
    if (!isAiming && TutorialController::tutorialStep == 0 && !touched && IsCorrectAngle() &&
        !(ENGINE_CHECK(tutorialObject) && tutorialObject->activeSelf()))
        RemovePredictTrajectory();
    MoveToCat();
}

// Advances the drag by one state per frame: a press only starts it, later frames aim, and the
// first frame without a touch, or with a cat that cannot jump, ends it by firing or cancelling.
// Needs a live cat, which LateUpdate checks.
void Slingshot::AimOrFire()
{
    const bool touched = controller && controller->IsScreenTouched();
    // Leaving the running state drops the drag without a shot.
    if (!IsRunning())
    {
        isAiming = false;
        return;
    }
    if (!isAiming)
    {
        FiredWithForce = Vector2{};
        if (touched && cat->CanJump() && !IsUiHoldingSelection())
            StartAiming();
        return;
    }
    if (touched && cat->CanJump())
    {
        KeepAiming();
        return;
    }
    isAiming = false;
    // The angle is the oldest queued one while the pull is that of the last aimed frame, so a pull
    // under 0.5 cancels even at a good angle.
    if (IsCorrectAngleCached() && !cat->IsFalling() && distance >= MinDistance)
    {
        FireCat(isTrajectoryProlonged);
    }
    else
    {
        cat->PlayIdleAnimation();
        RemovePredictTrajectory();
        TutorialController::ReleaseFiredNothing();
    }
}

void Slingshot::TutorialHook()
{
    if (!(TutorialController::tutorialMode && GameManager::is_in_tutorial))
    {
        isTrajectoryProlonged = false;
        return;
    }
    // Step 6 ends the guidance; with tutorialMode cleared, the next frame takes the early return
    // above.
    if (TutorialController::tutorialStep == 6)
    {
        if (auto* items = GameManager::ItemsManager())
        {
            items->ActivateGroundDestructionDefaultTime();
            items->SetPredictTrajectoryLinePointsMultiplier(1.0f);
        }
        isTrajectoryProlonged = false;
        TutorialController::tutorialMode = false;
    }
    else if (TutorialController::tutorialStep == 0)
    {
        TutorialFirstStep();
    }
    else
    {
        DrawHandArc();
    }
}

void Slingshot::TutorialFirstStep()
{
    SetAngle(0.0f);
    if (!tutHand)
    {
        // An error line, not an exception: a missing hand must not end the game.
        engine::Log::Error("tutHand is null!");
        return;
    }
    // The rest of this method repeats every frame of step 0, but the lists may be cleared only
    // once, or a drag in progress would keep losing its forces.
    if (beginTutorial)
    {
        cachedForce.clear();
        cachedAimForce.clear();
        SetEmissionColor(correctAngleColor);
        beginTutorial = false;
    }
    DrawHandArc();
    isTrajectoryProlonged = true;
    if (auto* items = GameManager::ItemsManager())
        items->ActivateGroundDestructionLongTime();
}

// While the hand is shown and its finger down, the arc of the drag as far as
// the finger has gone: the arc the player sees on copying it.
void Slingshot::DrawHandArc()
{
    // During the player's own drag the line belongs to that drag, so the demonstration leaves it
    // alone.
    if (isAiming || !ENGINE_CHECK(tutorialObject) || !tutorialObject->activeSelf() ||
        !ENGINE_CHECK(tutHand))
        return;
    if (auto* items = GameManager::ItemsManager())
        items->SetPredictTrajectoryLinePointsMultiplier(1.0f);
    Vector2 force;
    if (tutHand->DemoForce(force))
    {
        SetEmissionColor(correctAngleColor);
        CalculateAndDrawPoints(force);
    }
    else
    {
        RemovePredictTrajectory();
    }
}

bool Slingshot::IsUiHoldingSelection()
{
    // The event system runs before any Update, so this frame's press on a
    // button already holds the selection here.
    auto* events = engine::EventSystem::current();
    return events && events->currentSelectedGameObject() != nullptr;
}

void Slingshot::MoveToCat()
{
    if (cat)
        transform().SetPosition(cat->transform().position());
}

// fmod keeps the sign, so -38.7 becomes 321.3. A tiny negative angle can round up to exactly 360
// when 360 is added; it is returned as 0 to keep the range half-open.
float Slingshot::Angle() const
{
    float a = std::fmod(transform().rotation(), 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

void Slingshot::SetAngle(float degrees)
{
    transform().SetRotation(degrees);
}

// 0 is straight up and 290 leans 70 degrees to the right, so everything between them passes, while
// a lean to the left such as 30 fails.
bool Slingshot::IsAllowedAngle(float a)
{
    return (a >= 0.0f && a <= LeftSideMaxDegree) || (a >= RightSideMinDegree && a <= MaxDegree);
}

bool Slingshot::IsCorrectAngle() const
{
    return IsAllowedAngle(Angle());
}

// An empty queue counts as a wrong angle, so a release before any arc was drawn cannot fire.
bool Slingshot::IsCorrectAngleCached() const
{
    return !anglesQueue.empty() && IsAllowedAngle(anglesQueue.front());
}

void Slingshot::StartAiming()
{
    isAiming = true;
    // The first aimed frame counts as a rise from zero, so a still touch, at about 0.37, ticks for
    // the marks 0.1 and 0.3.
    lastNormalizedTime = 0.0f;
    startPosition = controller ? controller->GetTouchPosition() : Vector3{};
    // The player aims now: the hand steps aside in this very frame.
    if (ENGINE_CHECK(tutorialObject) && TutorialController::Guiding())
        tutorialObject->SetActive(false);
}

// The up axis ends up pointing from the pivot to the finger. For a still touch d is (-1.2, -1.5)
// in pull units: atan2 gives about -128.7 degrees, plus 90 is -38.7, read back as 321.3, with a
// pull of about 1.92. A finger exactly on the pivot has no direction, so the old angle stays and
// the pull is 0.
void Slingshot::LookAtTargetDirection()
{
    const Vector3 pivot = startPosition + initialArcLength / distanceMultiplier;
    const Vector3 touch = controller ? controller->GetTouchPosition() : startPosition;
    // Horizontal offsets count 0.8 of vertical ones.
    const Vector3 d{0.8f * (pivot.x - touch.x), pivot.y - touch.y, pivot.z - touch.z};
    if (!(d.x == 0.0f && d.y == 0.0f && d.z == 0.0f))
        SetAngle(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg + 90.0f);
    distance = std::min(Vector2{d.x, d.y}.magnitude() * distanceMultiplier, MaxDistance);
}

// Turning comes first because the arc, the queues and the ticks all read the new angle or pull.
// Below MinDistance nothing is queued or redrawn, so the previous arc stays visible.
void Slingshot::KeepAiming()
{
    LookAtTargetDirection();
    if (distance < MinDistance)
        return;
    const float n = engine::Mathf::InverseLerp(MinDistance, MaxDistance, distance);
    cat->PrepareToJump(n);
    DrawPredictTrajectory();
    // Called only to queue this frame's force; the result matters in FireCat.
    CalculateActualCatForce();
    PlayTick(n);
    lastNormalizedTime = n;
}

Vector2 Slingshot::CurrentForce() const
{
    return transform().up() * (distance * ForceMultiplier);
}

// Averages the last few aim forces. With a size of 4, a single cached force counts for a quarter
// of its strength; once four are held, iter picks the slot to overwrite. Passing false reads the
// average without changing the list.
Vector2 Slingshot::CalculateSmoothCatForce(bool addResultToCache)
{
    const int size = aimDelayFramesCount > 0 ? aimDelayFramesCount : 1;
    if (addResultToCache)
    {
        if (static_cast<int>(cachedAimForce.size()) < size)
        {
            cachedAimForce.push_back(CurrentForce());
        }
        else
        {
            cachedAimForce[static_cast<std::size_t>(iter % size)] = CurrentForce();
            iter = (iter + 1) % size;
        }
    }
    Vector2 sum{};
    // Always the full ring size: the arc grows over the first frames of a drag.
    for (const Vector2& f : cachedAimForce) sum += f * (1.0f / static_cast<float>(size));
    return sum;
}

// With a delay of 5, six aimed frames leave forces 3, 4, 5 and 6 queued; the call on release
// appends one more and returns force 3. A shorter drag returns its very first force.
Vector2 Slingshot::CalculateActualCatForce()
{
    if (trajectoryDelayFrames == 0)
        return CalculateSmoothCatForce(false);
    cachedForce.push_back(CurrentForce());
    if (static_cast<int>(cachedForce.size()) < trajectoryDelayFrames)
        return cachedForce.front();
    const Vector2 oldest = cachedForce.front();
    cachedForce.erase(cachedForce.begin());
    return oldest;
}

void Slingshot::DrawPredictTrajectory()
{
    if (ENGINE_CHECK(lineRenderer))
    {
        lineRenderer->SetStartColor(wrongAngleColor);
        lineRenderer->SetEndColor(wrongAngleColor);
    }
    CalculateAndDrawPoints(CalculateSmoothCatForce(true));
    if (ENGINE_CHECK(lineRenderer) && lineRenderer->material())
    {
        auto& material = *lineRenderer->material();
        Vector2 offset = material.mainTextureOffset();
        // Scaling by the frame time keeps the dots' speed independent of the frame rate: at 60
        // frames per second the offset moves 0.05 per frame.
        offset.x -= DotsSpeed * engine::Time::deltaTime();
        material.SetMainTextureOffset(offset);
    }
    SetLineColor();
}

// With aimDelayFramesCount at 4 the queue holds up to six angles, so a full queue judges the angle
// of five frames before the newest.
void Slingshot::SetLineColor()
{
    if (static_cast<int>(anglesQueue.size()) >= aimDelayFramesCount + 2)
        anglesQueue.erase(anglesQueue.begin());
    anglesQueue.push_back(Angle());
    SetEmissionColor(IsCorrectAngleCached() ? correctAngleColor : wrongAngleColor);
}

void Slingshot::SetEmissionColor(engine::Color color)
{
    if (ENGINE_CHECK(lineRenderer) && lineRenderer->material())
        lineRenderer->material()->SetColor(ShaderEmissiveColorPropertyName, color);
}

float Slingshot::LineFraction() const
{
    auto* items = GameManager::ItemsManager();
    return items ? items->PredictTrajectoryLinePointsMultiplier() : 1.0f;
}

void Slingshot::CalculateAndDrawPoints(Vector2 force)
{
    if (!catRigidbody || !ENGINE_CHECK(lineRenderer))
        return;
    const Vector2 catPosition = catRigidbody->position();
    BallisticsExtension::CalculateMovement(BallisticsExtension::StateOf(*catRigidbody),
                                           TimeBetweenSteps, Vector2{}, force, catPosition,
                                           points_);
    const int k = static_cast<int>(LineFraction() * static_cast<float>(points_.size()));
    lineRenderer->SetPositionCount(std::max(k + 1, 1));
    const float c = catRigidbody->centerOfMass().y;
    const Vector3 origin = transform().position();
    lineRenderer->SetPosition(0, Vector3{origin.x, origin.y + c, LinePointsZPosition});
    for (int i = 1; i <= k; ++i)
    {
        const Vector2 p = points_[static_cast<std::size_t>(i - 1)];
        lineRenderer->SetPosition(i, Vector3{p.x, p.y + c, LinePointsZPosition});
    }
}

// Going from 0.25 to 0.55 crosses 0.3 and 0.5, so out receives 1 and 2 and the count is 2. A mark
// equal to either end does not count.
int Slingshot::CrossedTicks(float last, float n, int (&out)[5])
{
    int count = 0;
    for (int i = 0; i < 5; ++i)
    {
        const float m = TickMarks[i];
        if ((n < last && n < m && last > m) || (n > last && n > m && last < m))
            out[count++] = i;
    }
    return count;
}

void Slingshot::PlayTick(float n)
{
    int ticks[5];
    const int count = CrossedTicks(lastNormalizedTime, n, ticks);
    auto* bank = MainMixerController::SoundBank();
    for (int j = 0; j < count && bank; ++j)
    {
        const auto i = static_cast<std::size_t>(ticks[j]);
        if (i < bank->Ticks.Clip.size())
            MainMixerController::Play(bank->Ticks.Clip[i], MainMixerController::CatSounds, 1.0f);
    }
}

// The force must be taken before the lists are cleared, and it stays in FiredWithForce until an
// idle aim step resets it.
void Slingshot::FireCat(bool isProlonged)
{
    const Vector2 force = CalculateActualCatForce();
    FiredWithForce = force;
    StartCoroutine(cat->FireAfterDelay(force, jumpDelaySeconds));
    if (ENGINE_CHECK(lineRenderer))
        lineRenderer->SetPositionCount(0);
    if (auto* items = GameManager::ItemsManager())
        items->ResetItems(isProlonged);
    cachedForce.clear();
    cachedAimForce.clear();
    SetEnabled(false);
}

void Slingshot::RemovePredictTrajectory()
{
    if (ENGINE_CHECK(lineRenderer))
        lineRenderer->SetPositionCount(0);
}

// CalculateActualCatForce removes one entry per call, so a list filled under a longer delay would
// keep its old lag; clearing it lets the new delay take hold.
void Slingshot::SliderUpdate()
{
    cachedForce.clear();
}

void Slingshot::handleDebugModeButton()
{
    engine::PlayerPrefs::SetInt(TutNextKey, 1);
}

}  // namespace game
