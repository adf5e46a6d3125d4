#include "game/tutorial/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"

namespace game
{
using engine::Vector2;
using engine::Vector3;

namespace
{
float Ease(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void TutorialHand::OnEnable()
{
    loopTime_ = 0.0f;
}

Vector2 TutorialHand::PointAt(float t, bool& pressed)
{
    t = std::fmod(std::max(t, 0.0f), LoopSeconds);
    pressed = false;
    if (t < RestSeconds)
        return RestPoint;
    t -= RestSeconds;
    pressed = true;
    if (t < PressSeconds)
        return PressPoint;
    t -= PressSeconds;
    if (t < DragSeconds)
        return Vector2::Lerp(PressPoint, PullPoint, Ease(t / DragSeconds));
    return PullPoint;
}

void TutorialHand::Update()
{
    // Real time: the demonstration plays the same before and after the run goes live.
    loopTime_ = std::fmod(loopTime_ + engine::Time::unscaledDeltaTime(), LoopSeconds);
    bool pressed = false;
    const Vector2 local = PointAt(loopTime_, pressed);
    if (tutHand)
        tutHand->transform().SetLocalPosition(Vector3{local.x, local.y, 0.0f});
    // Over the live run only: not over the consent question or the move into the run.
    const bool live = GameManager::State() == GameState::Running;
    if (auto* image = GetComponent<engine::Image>(); image && image->enabled() != live)
        image->SetEnabled(live);
    PlaceFinger(local, pressed);
}

void TutorialHand::PlaceFinger(Vector2 local, bool pressed)
{
    engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !cat || !rect)
        return;
    // The finger pulls away from the launch: opposite to the virtual force's growth.
    const Vector2 offset = pressed ? PressOffset - (local - PressPoint) : PressOffset;
    const Vector3 world = cat->transform().position() + Vector3{offset.x, offset.y, 0.0f};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    rect->SetAnchoredPosition(Vector2{screen.x, screen.y} / std::max(scale, 0.001f));
    // A lifted finger is drawn a little larger, as nearer the eye.
    const float s = pressed ? 1.0f : 1.12f;
    transform().SetLocalScale(Vector3{s, s, 1.0f});
}

}  // namespace game
