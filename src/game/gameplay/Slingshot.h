#pragma once
// Turns a one-finger drag into a launch force for the cat. While the finger
// is down the slingshot turns towards the drag, measures the pull against a
// pivot a fixed virtual distance below-left of where the touch began (so a
// still touch already aims up-right with a medium pull), draws the predicted
// arc and ticks as the pull crosses fixed marks. On release it fires a force
// that lags a few frames behind the finger, with the angle test of a few
// frames earlier, so the flick of a lifting finger does not spoil the shot.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game
{

class Cat;
class IController;
class TutorialHand;

class Slingshot : public engine::Component
{
public:
    static constexpr const char* ShaderEmissiveColorPropertyName = "_EmissionColor";
    static constexpr float ForceMultiplier = 115.0f;
    static constexpr float MaxDegree = 360.0f;
    static constexpr float LeftSideMaxDegree = 0.0f;
    static constexpr float RightSideMinDegree = 290.0f;
    static constexpr float MinDistance = 0.5f;
    static constexpr float MaxDistance = 4.37f;
    static constexpr float TimeBetweenSteps = 5.0f;
    static constexpr float DotsSpeed = 3.0f;
    static constexpr float LinePointsZPosition = 1.0f;
    static constexpr float BaseDistanceMultiplier = 0.01f;
    static constexpr engine::Vector2 BaseResolution{720.0f, 1280.0f};
    static constexpr float TickMarks[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
    static constexpr const char* TutNextKey = "tut_next";

    static inline bool beginTutorial = true;
    static inline bool enabledFakeScreen = false;

    // Set by the builder; the slingshot sits on its own object. The cat can be
    // destroyed under it (a scene torn down mid-run): the slingshot then
    // neither aims nor follows, so its uses of the cat ask first.
    engine::Handle<game::Cat> cat;
    engine::Color correctAngleColor;
    engine::Color wrongAngleColor;
    float distanceMultiplier = 0.0f;
    IController* controller = nullptr;
    engine::Handle<engine::Rigidbody2D> catRigidbody;
    engine::Handle<engine::LineRenderer> lineRenderer;
    bool isAiming = false;
    float lastNormalizedTime = 0.0f;
    engine::Vector3 startPosition{};
    float distance = 0.0f;
    // Short first-in first-out lists kept as vectors: a deque allocates a
    // block every few dozen frames of aiming.
    std::vector<engine::Vector2> cachedForce;
    // The tuning slider's value; empty keeps trajectoryDelayFrames as it is.
    std::function<float()> delayFramesSlider;
    std::vector<engine::Vector2> cachedAimForce;
    int iter = 0;
    int trajectoryDelayFrames = 5;
    float jumpDelaySeconds = 0.05f;
    int aimDelayFramesCount = 4;
    engine::Vector2 FiredWithForce{};
    // The guided run's hand, whose drag the arc shows, and its overlay.
    engine::Handle<TutorialHand> tutHand;
    engine::Handle<engine::GameObject> tutorialObject;
    bool isTrajectoryProlonged = false;
    std::vector<float> anglesQueue;
    engine::Vector3 initialArcLength{-1.5f, -1.5f, 0.0f};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    bool IsCorrectAngle() const;
    bool IsCorrectAngleCached() const;
    void RemovePredictTrajectory();
    void SliderUpdate();
    void handleDebugModeButton();

    // The aim steps, each one frame's worth; public for tools and tests.
    static bool IsAllowedAngle(float angle);
    // The slingshot's rotation about the screen normal, in [0, 360).
    float Angle() const;
    void SetAngle(float degrees);
    void StartAiming();
    void LookAtTargetDirection();
    void KeepAiming();
    // The slingshot's up axis times the pull times ForceMultiplier.
    engine::Vector2 CurrentForce() const;
    engine::Vector2 CalculateSmoothCatForce(bool addResultToCache);
    engine::Vector2 CalculateActualCatForce();
    void DrawPredictTrajectory();
    void CalculateAndDrawPoints(engine::Vector2 force);
    void SetLineColor();
    // Plays tick i for every mark strictly crossed between lastNormalizedTime and n.
    void PlayTick(float n);
    // The marks strictly crossed going from `last` to `n`, in mark order;
    // fills `out` with their clip indices and returns how many.
    static int CrossedTicks(float last, float n, int (&out)[5]);
    void FireCat(bool isProlonged);
    // Pull units per screen pixel for a screen of this width and density.
    static float DistanceMultiplierFor(float screenWidth, float dpi);
    // The density the pull is measured with: the screen's on a phone.
    static float ScreenDpi();

private:
    void setNormalTutorial();
    void TutorialHook();
    void TutorialFirstStep();
    void DrawHandArc();
    void AimOrFire();
    void MoveToCat();
    float LineFraction() const;
    void SetEmissionColor(engine::Color color);
    static bool IsUiHoldingSelection();

    std::vector<engine::Vector2> points_;  // reused by every arc
};

}  // namespace game
