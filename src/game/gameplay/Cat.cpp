/*
 * Drives the cat through a cycle of reset, launch, flight and landing. SetCat clears the last
 * run's state and places the body, and a routine arms the slingshot once the body touches
 * something. Fire picks a sound, predicts the landing point, applies the force and spreads the
 * animation over the climb and then the fall. ApplyCatGroundCollision judges the contact: it
 * either tips the cat off the pole or scores it and arms the slingshot again. Flags set by the
 * jump sound steer the landing sound, and PlayedFail, once set, stays set until the next reset.
 */
#include "game/gameplay/Cat.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MainMixerController.h"
#include "game/camera/CameraScript.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/core/SharedData.h"
#include "game/core/TemplatesContainer.h"
#include "game/gameplay/BallisticsExtension.h"
#include "game/gameplay/CatAnimator.h"
#include "game/gameplay/CatBody.h"
#include "game/gameplay/Slingshot.h"
#include "game/meta/CharacterSelect.h"
#include "game/services/PurrflyAchievementsScript.h"
#include "game/ui/GUIController.h"
#include "game/ui/MainMenuController.h"
#include "game/world/Ground.h"
#include "game/world/ItemsManager.h"
#include "game/world/Spawner.h"

namespace game
{
using engine::Vector2;
using engine::Vector3;

namespace
{
constexpr const char* kAdditionalGroup = "CharacterSounds/Additional";
constexpr const char* kCharacterJumpGroup = "CharacterSounds/CharacterJump";
// A timer of exactly 3 still counts as a fast jump; only a larger value ends the spree.
constexpr float kFastJumpSeconds = 3.0f;
constexpr float kHangSeconds = 0.25f;
constexpr float kDropThroughHeight = -1.0f;

engine::AudioMixerGroup* MixerGroup(const char* path)
{
    auto* mixer = MainMixerController::MainMixer();
    return mixer ? mixer->FindGroup(path) : nullptr;
}

void PlayCatClip(const engine::AudioClipPtr& clip)
{
    MainMixerController::Play(clip, MainMixerController::CatSounds, 1.0f);
}

void PlayRandomCatClip(const std::vector<engine::AudioClipPtr>& clips, const char* group)
{
    MainMixerController::PlayRandomFromArray(clips, MainMixerController::CatSounds, 1.0f,
                                             MixerGroup(group));
}

// A uniform integer from 0 to 10, both included.
int RollTen()
{
    return engine::Random::Range(0, 11);
}

// Null during the tutorial, so a caller's single null check also keeps tutorial jumps out of the
// achievements.
PurrflyAchievementsScript* Achievements()
{
    return SharedData::ShowTutorial() ? nullptr : PurrflyAchievementsScript::Instance();
}

void Appear(engine::GameObject* banner)
{
    if (!ENGINE_CHECK(banner))
        return;
    if (auto* a = banner->GetComponent<engine::Animator>())
        a->SetTrigger("Appear");
}
}  // namespace

// Defined here, where CatAnimator is a complete type: the header only forward-declares it, and the
// unique_ptr member cannot delete an incomplete type.
Cat::Cat() = default;
Cat::~Cat() = default;

void Cat::Awake()
{
    catRigidbody = GetComponent<engine::Rigidbody2D>();
    TakeSkin();
}

void Cat::TakeSkin()
{
    catCollider = GetComponentInChildren<engine::BoxCollider2D>(true);
    animator = std::make_unique<CatAnimator>(GetComponentInChildren<engine::Animator>(true));
    catBody = GetComponentInChildren<CatBody>(true);
}

// Only true removes the predicted arc; false just clears the flag. Reset writes the field
// directly.
void Cat::SetIsFalling(bool value)
{
    isFalling = value;
    if (value && ENGINE_CHECK(slingshot))
        slingshot->RemovePredictTrajectory();
}

bool Cat::CanJump() const
{
    // The limit is a squared length, so 1e-10 means a speed of 0.00001. A cat without a body can't
    // jump, while a missing camera counts as a still one.
    if (!ENGINE_CHECK(catRigidbody) || catRigidbody->velocity().sqrMagnitude() >= RestSqrVelocity)
        return false;
    auto* camera = GameManager::CameraScript();
    return !(camera && camera->IsWorking());
}

// Turns the downward, negative y of gravity into a positive number, -10 into 10. Callers divide by
// it, and one takes a root, so gravity has to point down and not be zero.
float Cat::GravityMagnitude()
{
    return -engine::Physics2D::gravity().y;
}

// Undoes what a failed landing or StopInMidAir leaves behind: free rotation, a shifted centre of
// mass, the swapped material, a disabled collider and a body out of the simulation. It also ends
// the perfect chain, but leaves jumpNumber, followVertically and the two jump sound flags as they
// are.
void Cat::Reset()
{
    StartCoroutine(EnableSlingshotWhenReachedPole());
    transform().SetRotation(0.0f);
    if (ENGINE_CHECK(catRigidbody))
    {
        catRigidbody->SetVelocity(Vector2{});
        catRigidbody->SetFreezeRotation(true);
    }
    isFalling = false;
    if (ENGINE_CHECK(catRigidbody))
    {
        // The spawner and the camera stay guarded in the cat: its test slices
        // (the cat-landing tests) are built without them.
        auto* spawner = GameManager::Spawner();
        catRigidbody->SetCenterOfMass(spawner ? spawner->InitialCenterOfMass() : Vector2{});
    }
    if (catCollider)
    {
        catCollider->SetSharedMaterial(DefaultMaterial);
        catCollider->SetEnabled(true);
    }
    if (ENGINE_CHECK(animator))
        animator->Reset();
    if (ENGINE_CHECK(catRigidbody))
        catRigidbody->SetSimulated(true);
    PlayedFail = false;
    perfectBonus = DefaultPerfectBonus;
}

void Cat::SetCat()
{
    Reset();
    Vector3 position = transform().position();
    if (auto* camera = engine::Camera::main())
        position = camera->transform().position();
    if (auto* spawner = GameManager::Spawner())
        position += spawner->InitialCatOffset();
    transform().SetPosition(position);
}

void Cat::SetCat(Vector3 resetPos)
{
    Reset();
    transform().SetPosition(resetPos);
}

engine::Routine Cat::EnableSlingshotWhenReachedPole()
{
    // Polls once a frame. Without a body the condition stays true, so the slingshot is not armed
    // by this routine.
    while (!(ENGINE_CHECK(catRigidbody) && catRigidbody->IsTouchingAny()))
        co_await engine::NextFrame();
    if (ENGINE_CHECK(slingshot))
        slingshot->SetEnabled(true);
}

engine::Routine Cat::FireAfterDelay(Vector2 force, float time)
{
    co_await engine::WaitForSeconds(time);
    Fire(force);
}

void Cat::PlayJumpSound()
{
    auto* bank = MainMixerController::SoundBank();
    if (!bank)
        return;
    const auto& voice = bank->CharacterJump;
    const int r = RollTen();
    // Of the eleven possible rolls, 0, 5 and 10 pass, so an additional clip plays in 3 of 11 jumps
    // when the voice has some. The flag keeps the next landing from playing another.
    if (voice && !voice->Additional.empty() && r % 5 == 0)
    {
        PlayRandomCatClip(voice->Additional, kAdditionalGroup);
        PlayedAdditionalRandom = true;
    }
    else if (!voice)
    {
        PlayCatClip(bank->DefaultJump.Up);
    }
    else if (RollTen() < 7)
    {
        PlayCatClip(bank->DefaultJump.Up);
        PlayedDefault = true;
    }
    else
    {
        PlayedDefault = false;
        PlayRandomCatClip(voice->Up, kCharacterJumpGroup);
    }
}

void Cat::Fire(Vector2 force)
{
    PlayJumpSound();
    if (auto* achievements = Achievements())
    {
        if (SharedData::fastJumpTimer > kFastJumpSeconds)
            achievements->ResetAchievementSpree("fastJumpSpree");
        else
            achievements->IncrementAchievementSpree("fastJumpSpree", 1);
    }
    // Lowered again when a landing fails the edge test.
    followVertically = true;
    if (ENGINE_CHECK(animator))
        animator->SetTrigger(CatAnimator::Jump);

    auto* spawner = GameManager::Spawner();
    Ground* next = spawner ? spawner->GetNextGround() : nullptr;
    if (auto* camera = GameManager::CameraScript())
        camera->StartCoroutine(camera->FollowCatVertically(this, next));
    if (ENGINE_CHECK(catRigidbody))
    {
        // The corner of the landing box for the prediction, 0.3 above the next pole's position.
        // With no next pole the cat's own position serves instead.
        const Vector3 aim = next ? next->transform().position() + Vector3{0.0f, 0.3f, 0.0f}
                                 : transform().position();
        // The force goes in as an argument because the body has not received it yet; predicting
        // after AddForce could count the launch twice.
        landingPoint = BallisticsExtension::GetLandingPoint(*catRigidbody, Vector2{}, force, aim);
        catRigidbody->AddForce(force);
    }

    const float tUp = CalculateStartVerticalVelocity(force);
    // A climb of 0.5 s gives speed 2, so a clip one second long fills exactly the climb. A force
    // with no upward part gives a tUp of zero or less and skips both this and the falling routine,
    // which avoids dividing by zero.
    if (ENGINE_CHECK(animator) && tUp > 0.0f)
        animator->SetSpeed(DefaultAnimationSpeed / tUp);
    if (tUp > 0.0f)
        StartCoroutine(PlayFallingAnimation(tUp));

    Ground* current = spawner ? spawner->GetCurrentGround() : nullptr;
    if (current && current->IsCloseToDestroy() && !isFalling)
    {
        if (auto* templates = GameManager::TemplatesContainer())
            Appear(templates->closeObject.Get());
        if (auto* achievements = Achievements())
            achievements->OnThatWasClose();
    }
}

// Returns a time, not a velocity. The force acts for one physics step, so force / mass * step is
// the launch speed, and dividing by gravity gives the climb time. With force.y 500, mass 1, a step
// of 0.02 and gravity 10, the speed is 10 and the result 1 second.
float Cat::CalculateStartVerticalVelocity(Vector2 force) const
{
    const float mass = ENGINE_CHECK(catRigidbody) ? catRigidbody->mass() : 1.0f;
    return (force.y / mass * engine::Time::fixedDeltaTime()) / GravityMagnitude();
}

engine::Routine Cat::PlayFallingAnimation(float tUp)
{
    co_await engine::WaitForSeconds(tUp);
    // Free fall from rest: t = sqrt(2h / g). The wait ends near the top of the arc, so h is the
    // drop from there to the predicted landing point. A drop of 5 under gravity 10 takes 1 second.
    const float tFall =
        std::sqrt(2.0f * std::fabs(transform().position().y - landingPoint.y) / GravityMagnitude());
    if (ENGINE_CHECK(animator) && tFall > 0.0f)
        animator->SetSpeed(DefaultAnimationSpeed / tFall);
}

void Cat::PrepareToJump(float normalizedTime)
{
    if (ENGINE_CHECK(animator))
        animator->SetPrepareToJump(normalizedTime);
}

void Cat::PlayIdleAnimation()
{
    if (ENGINE_CHECK(animator))
        animator->SetTrigger(CatAnimator::PlayIdle);
}

// Reaching the limit exactly already counts as a fall. With a half width of 0.5 and a cat width of
// 0.4, the cat falls from 0.5 on, or from 0.9 on while rotation is frozen.
bool Cat::ShouldFallAt(float dx, float halfPoleWidth, bool freezeRotation, float catWidth)
{
    return freezeRotation ? dx >= halfPoleWidth + catWidth : dx >= halfPoleWidth;
}

bool Cat::ShouldCatFallDown(Ground& ground) const
{
    const float dx = std::fabs(transform().position().x - ground.GetPositionForCenterPivot().x);
    const auto* box = ground.GetNonTriggerBoxCollider();
    // The collider's size is in the pole's local units, so the world scale is applied before
    // halving. Without a collider the half width is 0, and the cat falls at any distance unless
    // the power-up's grace holds it.
    const float half = (box ? box->size().x : 0.0f) * ground.transform().lossyScale().x * 0.5f;
    const auto* items = GameManager::ItemsManager();
    const bool freeze = items && items->IsFreezeRotationActive();
    const float catWidth = catCollider ? catCollider->size().x * transform().lossyScale().x : 0.0f;
    return ShouldFallAt(dx, half, freeze, catWidth);
}

void Cat::ChangeCatCenterOfMass(float catPositionX, float groundPositionX)
{
    if (!ENGINE_CHECK(catRigidbody))
        return;
    const bool rightOfCentre = catPositionX - groundPositionX > 0.0f;
    // Moves the centre of mass towards the side the cat stands on, so its weight pulls it over the
    // edge. An exactly centred cat is treated as left of the centre. Reset restores both this and
    // the collider's material.
    catRigidbody->SetCenterOfMass(
        Vector2{rightOfCentre ? CenterOfMassOffset : -CenterOfMassOffset, 0.0f});
    catRigidbody->SetAngularVelocity(rightOfCentre ? 3.0f : -3.0f);
    if (catCollider)
        catCollider->SetSharedMaterial(Frictionless);
}

void Cat::PlayFailStinger()
{
    if (auto* bank = MainMixerController::SoundBank())
        PlayCatClip(bank->FailStinger);
    // Set even when there is no sound bank. CheckFailLines reads it to stay silent after a failure
    // that has already been announced.
    PlayedFail = true;
}

void Cat::PlayLandingSound()
{
    auto* bank = MainMixerController::SoundBank();
    if (!bank)
        return;
    const auto& voice = bank->CharacterJump;
    const int r = RollTen();
    // An additional clip needs a passing roll and a jump that played neither an additional nor a
    // default clip, so the two sounds of one jump stay in the same style.
    if (voice && !voice->Additional.empty() && r % 5 == 0 && !PlayedAdditionalRandom &&
        !PlayedDefault)
        PlayRandomCatClip(voice->Additional, kAdditionalGroup);
    else if (voice && !voice->Down.empty())
    {
        if (PlayedDefault)
            PlayCatClip(bank->DefaultJump.Down);
        else
            PlayRandomCatClip(voice->Down, kCharacterJumpGroup);
    }
    else
        PlayCatClip(bank->DefaultJump.Down);
    // Holds an additional clip back for one landing only.
    PlayedAdditionalRandom = false;
}

void Cat::ApplyCatGroundCollision(Ground& ground)
{
    // A falling cat may still brush against poles; those contacts must not be judged again or
    // score.
    if (isFalling)
        return;
    // Tested before the start and reached poles are sorted out, so the cat can also fall off
    // those.
    if (ShouldCatFallDown(ground))
    {
        SetIsFalling(true);
        followVertically = false;
        if (ENGINE_CHECK(slingshot))
            slingshot->RemovePredictTrajectory();
        // Rotation has to be free before the tipping below, or the body could not turn.
        if (ENGINE_CHECK(catRigidbody))
            catRigidbody->SetFreezeRotation(false);
        ChangeCatCenterOfMass(transform().position().x, ground.GetPositionForCenterPivot().x);
        PlayFailStinger();
        return;
    }
    // Standing on the start pole, or on one already reached, scores nothing.
    if (ground.isFirst || ground.wasReached)
        return;
    PlayLandingSound();
    const Vector3 pole = ground.transform().position();
    if (auto* spawner = GameManager::Spawner())
        spawner->SetPoleDelta(pole.y);
    if (ENGINE_CHECK(slingshot))
        slingshot->SetEnabled(true);
    if (ENGINE_CHECK(animator))
    {
        // Ends the stretched speed that the climb and the fall set for the flight.
        animator->SetSpeed(1.0f);
        jumpNumber += 1;
        animator->SetTrigger(CatAnimator::Land);
        // Odd landings get 0 and even ones a random variation from 1 to RandomAnimCount; the upper
        // bound of Range is excluded, hence the + 1.
        animator->SetInteger(
            CatAnimator::IdleRandomNumber,
            jumpNumber % 2 == 1 ? 0 : engine::Random::Range(1, animator->RandomAnimCount + 1));
    }
    if (ENGINE_CHECK(catRigidbody))
    {
        catRigidbody->SetFreezeRotation(true);
        catRigidbody->SetVelocity(Vector2{});
    }
    if (auto* camera = GameManager::CameraScript())
        camera->UpdatePosition(Vector3{pole.x + ground.Width() * 0.5f, pole.y, pole.z});
    const int gain = CalculateScoreGain(ground);
    if (auto* player = GameManager::Player(); ENGINE_CHECK(player))
        player->AddToCurrentScore(gain);
}

// Not a pure query: each call advances or breaks the perfect chain, so it belongs to one landing
// and must be called once for it.
int Cat::CalculateScoreGain(Ground& ground)
{
    return ScoreGainForOffset(
        std::fabs(ground.GetPositionForCenterPivot().x - transform().position().x));
}

int Cat::ScoreGainForOffset(float dx)
{
    // An offset of exactly 0.04 is still perfect. Starting from a bonus of 1, perfect landings in
    // a row give 2, 3, 4 and so on; a landing at 0.1 gives 1 and puts the bonus back to 1. Both
    // sums saturate, so a long chain can't overflow.
    if (dx > PerfectScoreTolerantion)
    {
        perfectBonus = DefaultPerfectBonus;
        return DefaultScoreGain;
    }
    const int gain = engine::SaturatingAdd(DefaultScoreGain, perfectBonus);
    perfectBonus = engine::SaturatingAdd(perfectBonus, 1);
    if (auto* bank = MainMixerController::SoundBank())
        PlayCatClip(bank->PickUps.Perfect);
    ShowPerfect(gain);
    if (auto* achievements = Achievements())
        achievements->OnPerfectScored();
    return gain;
}

void Cat::ShowPerfect(int gain)
{
    // The templates are the game manager's, found at its start: a scene slice
    // built without them (the cat-landing tests) scores without a banner.
    auto* templates = GameManager::TemplatesContainer();
    if (!templates || !ENGINE_CHECK(templates->perfectObject))
        return;
    Appear(templates->perfectObject.Get());
    auto& banner = templates->perfectObject->transform();
    // Only the banner's first child is searched for the text; without one the banner appears with
    // its number unchanged.
    if (banner.childCount() > 0)
        if (auto* text = banner.GetChild(0)->gameObject().GetComponent<engine::Text>())
            text->SetText("+" + std::to_string(gain));
}

// Freezes the cat where it is, then lets ResumeCatPhisics drop it after a quarter of a second. The
// collider goes off as well, so that the drop isn't caught by a pole.
void Cat::StopInMidAir()
{
    if (ENGINE_CHECK(catRigidbody))
    {
        catRigidbody->SetVelocity(Vector2{});
        catRigidbody->SetSimulated(false);
    }
    if (catCollider)
        catCollider->SetEnabled(false);
    if (ENGINE_CHECK(slingshot))
        slingshot->RemovePredictTrajectory();
    PlayFailStinger();
    StartCoroutine(ResumeCatPhisics(kHangSeconds));
}

engine::Routine Cat::ResumeCatPhisics(float delay)
{
    co_await engine::WaitForSeconds(delay);
    if (ENGINE_CHECK(catRigidbody))
        catRigidbody->SetSimulated(true);
    if (ENGINE_CHECK(slingshot))
        slingshot->isAiming = false;
    // Drops through the poles until it is below them.
    while (!(transform().position().y < kDropThroughHeight)) co_await engine::NextFrame();
    // Asked again after the waits, since the skin and its collider may have been changed
    // meanwhile.
    if (catCollider)
        catCollider->SetEnabled(true);
}

// The type is written with its namespace because inside Cat the name Slingshot means this method.
game::Slingshot* Cat::Slingshot() const
{
    return slingshot.Get();
}
void Cat::SetSlingshot(game::Slingshot* value)
{
    slingshot = value;
}
engine::BoxCollider2D* Cat::CatCollider() const
{
    return catCollider.Get();
}
engine::Rigidbody2D* Cat::CatRigidbody() const
{
    return catRigidbody.Get();
}

void Cat::Update()
{
    if (GameManager::State() == GameState::Running)
        CheckFailLines();
}

// Plays the fail sound, once per reset, when the cat has dropped too low or left the view on the
// right. It does not itself stop the cat or end the game.
void Cat::CheckFailLines()
{
    if (PlayedFail)
        return;
    float lowerLine = 0.0f;
    // The line follows the second pole in the list but never rises above 0. A pole at -2 puts the
    // limit at -2.5; one at 1, or a list of fewer than two, leaves it at -0.5.
    if (auto* spawner = GameManager::Spawner(); spawner && spawner->Grounds().size() > 1)
        lowerLine = std::min(spawner->Grounds()[1]->transform().position().y, 0.0f);
    const Vector3 p = transform().position();
    bool beyondRight = false;
    if (auto* camera = engine::Camera::main())
    {
        const float halfWidth = camera->orthographicSize() * camera->aspect();
        beyondRight = p.x > camera->transform().position().x + halfWidth;
    }
    if (p.y < lowerLine - 0.5f || beyondRight)
        PlayFailStinger();
}

void Cat::ChooseCat(const engine::Prefab& character)
{
    engine::Transform& self = transform();
    // Runs from the last child to the first, so the indices still to come stay valid if a
    // destroyed child leaves the list at once.
    for (int i = self.childCount() - 1; i >= 0; --i)
        engine::Destroy(self.GetChild(i)->gameObject());
    self.SetRotation(0.0f);
    engine::GameObject& skin = engine::Instantiate(character, &self);
    skin.transform().SetLocalPosition(Vector3{});
    // Searches the new skin rather than the whole cat as TakeSkin does, so a part of the old skin
    // can't be picked up.
    catCollider = skin.GetComponentInChildren<engine::BoxCollider2D>(true);
    // Frees the previous CatAnimator, so a pointer obtained from Animator() must not be kept
    // across a change of skin.
    animator = std::make_unique<CatAnimator>(skin.GetComponentInChildren<engine::Animator>(true));
    catBody = skin.GetComponentInChildren<CatBody>(true);
    if (auto* spawner = GameManager::Spawner(); spawner && catBody)
        spawner->SetSpecialSign(catBody->specialSign.Get());
    // The next landing becomes number 1, which is odd, so a new skin begins with idle 0.
    jumpNumber = 0;
}

void Cat::ChooseCat(const CharacterSelect& character)
{
    ChooseCat(character.Template);
    // The picture keeps its proportions on the round button.
    if (auto* gui = GameManager::GUIController(); gui && gui->MainMenu)
        if (engine::Image* image = gui->MainMenu->CharacterOnButton.Get())
        {
            image->SetSprite(character.UnlockedCharacterPreview);
            image->SetPreserveAspect(true);
        }
}

}  // namespace game
