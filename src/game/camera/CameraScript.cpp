/*
 * Moves the camera between the menu and the run, and after a landing brings the next pole into
 * play along with the pan. Pans go through MoveToPosition and finish in EndOfMove, which turns the
 * game state into Running or Menu and sets the time scale to match. While a pan holds isWorking,
 * FollowCatVertically gives up the camera. The score kept in counter links one landing to the
 * next, since the collapse delay is worked out from the score before it. The flash of a lost run
 * shakes the camera on its own and then raises ContinuePrompt.
 */
#include "game/camera/CameraScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/DrawnPoses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogLine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/MainMixerController.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/gameplay/Cat.h"
#include "game/ui/GUIController.h"
#include "game/world/Ground.h"
#include "game/world/ItemsManager.h"
#include "game/world/NewGroundParameter.h"
#include "game/world/Spawner.h"

namespace game
{

namespace
{
bool IsRunOver()
{
    const GameState s = GameManager::State();
    return s == GameState::Finished || s == GameState::FirstFinished;
}

int PlayedGames()
{
    Player* player = GameManager::Player();
    return ENGINE_CHECK(player) ? player->PlayedGames() : 0;
}
}  // namespace

// The orthographic size is half the view's height, so size 5 at aspect 0.5 gives a view 10 high
// and 5 wide. Without a main camera the width is 0, and the pans built on it lose their sideways
// offset.
float CameraScript::CameraSize::Width()
{
    engine::Camera* cam = engine::Camera::main();
    return cam ? 2.0f * cam->orthographicSize() * cam->aspect() : 0.0f;
}

float CameraScript::CameraSize::Height()
{
    engine::Camera* cam = engine::Camera::main();
    return cam ? 2.0f * cam->orthographicSize() : 0.0f;
}

engine::Camera* CameraScript::Camera()
{
    return engine::Camera::main();
}

// The delay shrinks by step for each point and never drops below MIN_TIME; a score of 0 gives the
// full starting time.
float CameraScript::CollapseDelay(bool easy, int scoreAtPreviousLanding)
{
    const float start = easy ? START_TIME_EASY : START_TIME_HARD;
    return std::max(MIN_TIME, start - step * static_cast<float>(scoreAtPreviousLanding));
}

void CameraScript::SetCameraForGameplay()
{
    engine::Transform& cam = transform();
    // Kept because the way back to the menu takes its height and depth from here, however far the
    // run has moved the camera vertically.
    initialCamPos = cam.position();
    const engine::Vector3 here = cam.position();
    float catX = here.x;
    if (game::Cat* cat = GameManager::Cat(); ENGINE_CHECK(cat))
        catX = cat->transform().position().x;
    // A quarter of the width right of the cat puts the cat a quarter in from the left edge: with a
    // view 20 wide and the cat at 0, the centre is 5 and the left edge -5.
    const engine::Vector3 target{catX + CameraSize::Width() * 0.25f, here.y, here.z};
    StartCoroutine(MoveToPosition(&cam, target, RunPanSeconds, false));
}

void CameraScript::SetCameraBackToMenu(bool firstGame)
{
    // Ends any running pan, follow or flash first, so that no older routine goes on writing the
    // camera's position during the pan back.
    StopAllCoroutines();
    const engine::Vector3 here = transform().position();
    const engine::Vector3 target{here.x - CameraSize::Width(), initialCamPos.y, initialCamPos.z};
    if (GameManager* gm = GameManager::Instance())
        gm->TryShowRateThisGame.Invoke();
    StartCoroutine(MoveToPosition(&transform(), target, RunPanSeconds, false));
    if (firstGame)
        StartCoroutine(ShowMask());
}

engine::Routine CameraScript::ShowMask()
{
    // Real time, because the pan running alongside may end by setting the time scale to 0, which
    // would hold up a scaled wait.
    co_await engine::WaitForSecondsRealtime(0.95f);
    if (ENGINE_CHECK(theMask))
        theMask->SetActive(true);
}

void CameraScript::UpdatePosition(engine::Vector3 position)
{
    const Spawner* spawner = GameManager::Spawner();
    const float yOffset = spawner ? spawner->InitialPoleYOffset : 0.0f;
    targetPosition = position + engine::Vector3{CameraSize::Width() / 4.0f, 0.0f, 0.0f};
    targetPosition.y -= yOffset;
    targetPosition.z = transform().position().z;
    StartCoroutine(MoveToPosition(&transform(), targetPosition, 0.5f, true));
}

void CameraScript::StoreCollapseDelay(bool easy)
{
    engine::Log::Info(engine::LogLine() << "PF::diff::jump in game = " << counter);
    // counter still holds the score from the previous landing here and is updated only at the end.
    // If it holds 3 and the cat lands with 5, this delay uses 3 and the next one uses 5.
    const float delay = CollapseDelay(easy, counter);
    engine::Log::Info(engine::LogLine() << "PF::diff::time for jump =" << delay);
    ItemsManager* items = GameManager::ItemsManager();
    // A time power-up collected on the flight that ended in this landing
    // outranks the computed delay: the landed pole counts down its 6 s or
    // 2.5 s, otherwise the item would only make a sound. The tutorial's long
    // delay does not: it is written before the first landing, whose computed
    // 7 s is longer anyway.
    if (items && !items->TakeTimeItemCollected())
        items->setTimeTo(delay);
    if (Player* player = GameManager::Player(); ENGINE_CHECK(player))
        counter = player->CurrentScore();
}

engine::Routine CameraScript::MoveToPosition(engine::Transform* moved, engine::Vector3 position,
                                             float timeToMove, bool GamePlay)
{
    isWorking = true;
    engine::Vector3 target = position;
    Spawner* spawner = GameManager::Spawner();
    game::Cat* cat = GameManager::Cat();
    engine::Transform* container = nullptr;
    engine::Vector3 containerStart{};
    engine::Vector3 containerTarget{};
    if (GamePlay)
    {
        const bool easy = PlayedGames() <= NewGroundParameter::GameNumberWhenGameIsNotEasy;
        engine::Log::Info(engine::LogLine() << "PF::diff::played games = " << PlayedGames());
        co_await engine::WaitForSeconds(0.2f);
        if (ENGINE_CHECK(spawner))
            spawner->RaiseNextPole();
        StoreCollapseDelay(easy);
        if (ENGINE_CHECK(spawner))
        {
            spawner->MoveAwayLastPole();
            container = spawner->GroundsContainer.Get();
        }
        if (container)
        {
            containerStart = container->position();
            // The poles and the camera's target drop by the same amount, so the framing of the
            // landed pole is kept. The cat is parented to the container to ride down with it.
            containerTarget = containerStart - engine::Vector3{0.0f, spawner->PoleDelta(), 0.0f};
            target.y -= spawner->PoleDelta();
            if (ENGINE_CHECK(cat))
                cat->transform().SetParent(container, true);
        }
    }
    // From where the camera is now: the vertical follow may have moved it
    // until this move took over.
    const engine::Vector3 start = moved->position();
    float t = 0.0f;
    do
    {
        // Unscaled time lets a pan run while the time scale is 0, as the menu leaves it. With
        // timeToMove at 0.5, a frame of 0.02 s adds 0.04 to t, so the move takes about 25 frames.
        t += engine::Time::unscaledDeltaTime() / timeToMove;
        MainMixerController::PoleClips.FadeOutGroup(t);
        moved->SetPosition(engine::Vector3::Lerp(start, target, t));
        if (container)
            container->SetPosition(engine::Vector3::Lerp(containerStart, containerTarget, t));
        co_await engine::NextFrame();
    } while (t < 1.0f);
    if (GamePlay)
    {
        co_await engine::WaitForSeconds(0.3f);
        if (ENGINE_CHECK(cat))
        {
            // The cat leaves the container once the scroll is over, so later shifts of the poles
            // don't carry it along.
            if (ENGINE_CHECK(spawner) && spawner->Actors)
                cat->transform().SetParent(spawner->Actors.Get(), true);
            cat->SetFollowVertically(false);
        }
        if (ENGINE_CHECK(spawner))
            spawner->SpawnNewGround(GameManager::is_in_tutorial);
    }
    EndOfMove();
    co_await engine::NextFrame();
}

// The game state, not the kind of move, decides what follows. Initializing starts the run with a
// fresh counter and normal time; a finished run becomes the menu with time stopped; in any other
// state only isWorking is cleared.
void CameraScript::EndOfMove()
{
    if (GameManager::State() == GameState::Initializing)
    {
        counter = 0;
        if (ENGINE_CHECK(LooseArea))
            LooseArea->SetActive(true);
        showingFlash = false;
        engine::Time::SetTimeScale(1.0f);
        GameManager::SetState(GameState::Running);
    }
    isWorking = false;
    if (IsRunOver())
    {
        if (ENGINE_CHECK(LooseArea))
            LooseArea->SetActive(false);
        engine::Time::SetTimeScale(0.0f);
        GameManager::SetState(GameState::Menu);
    }
}

// Keeps the height difference between cat and camera found at the start: with the cat at 2 and the
// camera at 5, a cat rising to 4 takes the camera to 7. follow must be valid at the call, while a
// null nextGround just drops the check for falling below it.
engine::Routine CameraScript::FollowCatVertically(Cat* follow, Ground* nextGround)
{
    // The routine runs over many frames: the cat is asked for each one.
    const engine::Handle<Cat> cat(follow);
    engine::Transform& cam = transform();
    const engine::Vector3 offset = follow->transform().position() - cam.position();
    while (cat && cat->FollowVertically())
    {
        const engine::Vector3 catPos = cat->transform().position();
        const bool descending = cat->CatRigidbody() && cat->CatRigidbody()->velocity().y < 0.0f;
        const bool belowTarget = nextGround && catPos.y < nextGround->transform().position().y;
        // A camera move (the post-landing pan) owns the camera from its first
        // step: two writers of one height would make the view jolt and would
        // leave it off the framing the move ends at.
        if ((descending && belowTarget) || IsRunOver() || isWorking)
            break;
        engine::Vector3 p = cam.position();
        p.y = catPos.y - offset.y;
        cam.SetPosition(p);
        // The cat is drawn between physics steps; the view follows the cat
        // as drawn, so neither stands still on a frame without a step.
        engine::DrawnPoses::Follow(cam, cat->transform(), {0.0f, 1.0f, 0.0f});
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}

void CameraScript::StopMoves()
{
    StopAllCoroutines();
    // A stopped routine never reaches the lines that clear its flag. Left set, showingFlash would
    // make ShowFlash return at once, and isWorking would keep the vertical follow from running.
    isWorking = false;
    showingFlash = false;
}

void CameraScript::ShowFlash()
{
    if (showingFlash)
        return;
    showingFlash = true;
    StartCoroutine(Flash());
}

engine::Routine CameraScript::Flash()
{
    if (GUIController* gui = GameManager::GUIController())
        gui->DeactivateButtons();
    if (ENGINE_CHECK(flashRenderer))
        flashRenderer->SetEnabled(true);
    engine::Transform& cam = transform();
    startFlashPosition = cam.position();
    const double startTime = engine::Time::timeAsDouble();
    float t = 0.0f;
    while (t < FlashDuration)
    {
        // Subtracting as doubles before narrowing keeps the small difference exact enough for the
        // fast shake, even after a long session.
        const float T = static_cast<float>(engine::Time::timeAsDouble() - startTime);
        // Each offset is taken from the stored start, not from the last frame, so the shake stays
        // on a circle of radius 0.1 and doesn't drift.
        cam.SetPosition(startFlashPosition + engine::Vector3{std::cos(500.0f * T) * 0.1f,
                                                             std::sin(500.0f * T) * 0.1f, 0.0f});
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (GUIController* gui = GameManager::GUIController())
        gui->ActivateButtons();
    if (ENGINE_CHECK(flashRenderer))
        flashRenderer->SetEnabled(false);
    // Cleared before the prompt is raised, so a handler of ContinuePrompt already finds the flash
    // finished.
    showingFlash = false;
    if (GameManager* gm = GameManager::Instance())
        gm->ContinuePrompt.Invoke();
    co_await engine::NextFrame();
}

}  // namespace game
