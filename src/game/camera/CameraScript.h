#pragma once
// Frames the game from the main camera: the pans into and out of a run, the
// vertical follow during a flight, the post-landing move that drives the
// spawner, and the failure flash. The course uses a vertical floating origin:
// after each landing the poles' container (with the cat) slides down by the
// landed pole's height while the camera pans right, so the camera's resting
// height never changes during a run.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game
{

class Cat;
class Ground;

class CameraScript : public engine::Component
{
public:
    static constexpr float FlashDuration = 0.15f;
    // The pans into a run and back to the menu, in real seconds; the menu
    // slides sideways in step with them.
    static constexpr float RunPanSeconds = 0.75f;
    // The collapse delay rule: counter is the run's score at the previous landing.
    static inline int counter = 0;
    static constexpr float step = 0.2f;
    static constexpr float MIN_TIME = 2.5f;
    static constexpr float START_TIME_EASY = 7.0f;
    static constexpr float START_TIME_HARD = 5.0f;

    // The visible extent of the orthographic main camera, in world units.
    struct CameraSize
    {
        static float Width();
        static float Height();
    };

    engine::Handle<engine::SpriteRenderer> flashRenderer;
    engine::Handle<engine::GameObject> LooseArea;
    // The first run's end shows it: the tutorial's overlay.
    engine::Handle<engine::GameObject> theMask;

    static engine::Camera* Camera();
    static float CollapseDelay(bool easy, int scoreAtPreviousLanding);

    // A camera move is in progress: the cat cannot be launched and a pause waits.
    bool IsWorking() const { return isWorking; }
    bool ShowingFlash() const { return showingFlash; }
    engine::Vector3 TargetPosition() const { return targetPosition; }
    engine::Vector3 InitialCamPos() const { return initialCamPos; }

    void SetCameraForGameplay();
    void SetCameraBackToMenu(bool firstGame);
    // Starts the post-landing move towards the landed pole's centre.
    void UpdatePosition(engine::Vector3 position);
    void ShowFlash();
    // Stops every move, follow and flash (a continue puts the camera itself).
    void StopMoves();
    engine::Routine FollowCatVertically(Cat* follow, Ground* nextGround);

private:
    engine::Routine MoveToPosition(engine::Transform* moved, engine::Vector3 position,
                                   float timeToMove, bool GamePlay);
    engine::Routine Flash();
    engine::Routine ShowMask();
    void StoreCollapseDelay(bool easy);
    void EndOfMove();

    bool isWorking = false;
    bool showingFlash = false;
    engine::Vector3 targetPosition{};
    engine::Vector3 startFlashPosition{};
    engine::Vector3 initialCamPos{};
};

}  // namespace game
