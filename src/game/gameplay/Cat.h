#pragma once
// The player character: a physics body that stands on a pole, is launched by
// the slingshot and either comes to rest on the next pole (score, perfect
// bonus, camera move, slingshot re-armed) or falls. The cat decides whether a
// landing holds (the edge test), what it scores, and times its jump and fall
// animations to the predicted flight. The visible cat is a skin: a template
// instantiated as the only child, carrying the collider, the animator and a
// CatBody; the body stays on the cat's own object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine
{
class BoxCollider2D;
class PhysicsMaterial2D;
class Rigidbody2D;
}  // namespace engine

namespace game
{

class CatAnimator;
class CatBody;
class CharacterSelect;
class Ground;
class Slingshot;

class Cat : public engine::Component
{
public:
    static constexpr float CenterOfMassOffset = 0.1f;
    static constexpr int DefaultScoreGain = 1;
    static constexpr float DefaultAnimationSpeed = 1.0f;
    static constexpr float PerfectScoreTolerantion = 0.04f;
    static constexpr int DefaultPerfectBonus = 1;
    // Velocity below this squared length counts as at rest.
    static constexpr float RestSqrVelocity = 1e-10f;

    Cat();
    ~Cat() override;

    game::Slingshot* Slingshot() const;
    void SetSlingshot(game::Slingshot* value);
    bool PlayedFail = false;
    std::shared_ptr<engine::PhysicsMaterial2D> DefaultMaterial;
    std::shared_ptr<engine::PhysicsMaterial2D> Frictionless;
    engine::Rigidbody2D* CatRigidbody() const;
    engine::BoxCollider2D* CatCollider() const;
    bool IsFalling() const { return isFalling; }
    // Setting it also removes the predicted arc.
    void SetIsFalling(bool value);
    CatAnimator* Animator() const { return animator.get(); }
    engine::Vector2 landingPoint{};
    int perfectBonus = DefaultPerfectBonus;
    // The skin's, like the collider: a change of skin destroys both.
    engine::Handle<CatBody> catBody;
    bool PlayedAdditionalRandom = false;
    bool PlayedDefault = false;
    bool FollowVertically() const { return followVertically; }
    void SetFollowVertically(bool value) { followVertically = value; }
    int JumpNumber() const { return jumpNumber; }
    void SetJumpNumber(int value) { jumpNumber = value; }
    // At rest and the camera still.
    bool CanJump() const;

    void Awake() override;
    void Update() override;

    void SetCat();
    void SetCat(engine::Vector3 resetPos);
    engine::Routine FireAfterDelay(engine::Vector2 force, float time);
    void Fire(engine::Vector2 force);
    void PrepareToJump(float normalizedTime);
    void PlayIdleAnimation();
    void ApplyCatGroundCollision(Ground& ground);
    void StopInMidAir();
    // Puts on a skin: the character's template.
    void ChooseCat(const engine::Prefab& character);
    // Puts on a shop character's skin and shows its picture on the menu's skins button.
    void ChooseCat(const CharacterSelect& character);

    bool ShouldCatFallDown(Ground& ground) const;
    void ChangeCatCenterOfMass(float catPositionX, float groundPositionX);
    int CalculateScoreGain(Ground& ground);

    // The edge test on its numbers: the cat's distance from the pole's
    // centre, half the pole's scaled width, and the scaled cat width that the
    // freeze-rotation power-up adds as grace.
    static bool ShouldFallAt(float dx, float halfPoleWidth, bool freezeRotation, float catWidth);
    // Scores a landing this far from the pole's centre and keeps the perfect chain.
    int ScoreGainForOffset(float dx);
    // Time to the top of the arc for this launch force.
    float CalculateStartVerticalVelocity(engine::Vector2 force) const;

private:
    void Reset();
    void TakeSkin();
    void PlayJumpSound();
    void PlayLandingSound();
    void PlayFailStinger();
    void ShowPerfect(int gain);
    void CheckFailLines();
    static float GravityMagnitude();
    engine::Routine EnableSlingshotWhenReachedPole();
    engine::Routine PlayFallingAnimation(float tUp);
    engine::Routine ResumeCatPhisics(float delay);

    engine::Handle<game::Slingshot> slingshot;
    engine::Handle<engine::Rigidbody2D> catRigidbody;
    // The skin's: none while the cat wears no skin (one destroyed under it),
    // and the cat plays on without, so each use asks.
    engine::Handle<engine::BoxCollider2D> catCollider;
    bool isFalling = false;
    std::unique_ptr<CatAnimator> animator;
    bool followVertically = false;
    int jumpNumber = 0;
};

}  // namespace game
