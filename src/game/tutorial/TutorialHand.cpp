#include "game/tutorial/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"
#include "game/ui/GUIController.h"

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
    // Shown again: the demonstration starts from the lifted finger.
    loopTime_ = 0.0f;
    planned_ = false;
}

Vector2 TutorialHand::PointAt(const AutoplayDrag& drag, float t, bool& pressed)
{
    t = std::fmod(std::max(t, 0.0f), LoopSeconds);
    pressed = false;
    if (t < RestSeconds)
        return drag.start;
    t -= RestSeconds;
    pressed = true;
    if (t < PressSeconds)
        return drag.start;
    t -= PressSeconds;
    if (t < DragSeconds)
        return Vector2::Lerp(drag.start, drag.end, Ease(t / DragSeconds));
    return drag.end;
}

// The run's own panel is the one on top: the consent question of a first
// start (the guided run waits behind it) or the pause covers the game.
bool TutorialHand::GameInView()
{
    const GUIController* gui = GameManager::GUIController();
    return gui && gui->currentActivePanel && gui->currentActivePanel == gui->gameplayObject;
}

// The drag is planned once the cat stands on its pole, and again when it
// stands somewhere else (a landing, the guided run started again) or the
// screen changed size (the drag is in its pixels).
bool TutorialHand::EnsurePlan()
{
    if (!AutoplayBot::ReadyToJump())
        return false;
    const Vector3 at = GameManager::Cat()->transform().position();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (planned_ && at.x == plannedAt_.x && at.y == plannedAt_.y && width == plannedWidth_ &&
        height == plannedHeight_)
        return true;
    AutoplayBot solver(1.0f);
    planned_ = solver.PlanJump(plan_);
    plannedAt_ = {at.x, at.y};
    plannedWidth_ = width;
    plannedHeight_ = height;
    if (planned_)
        loopTime_ = 0.0f;
    return planned_;
}

void TutorialHand::Update()
{
    // Real time: the loop plays at the same pace whatever the game's time scale.
    loopTime_ = std::fmod(loopTime_ + engine::Time::unscaledDeltaTime(), LoopSeconds);
    pose_.visible = GameInView() && EnsurePlan();
    pose_.screen = PointAt(plan_, loopTime_, pose_.pressed);
    pose_.pressed = pose_.pressed && pose_.visible;
    Draw();
}

void TutorialHand::Draw()
{
    auto* image = GetComponent<engine::Image>();
    if (image && image->enabled() != pose_.visible)
        image->SetEnabled(pose_.visible);
    if (ENGINE_CHECK(caption) && caption->activeSelf() != pose_.visible)
        caption->SetActive(pose_.visible);
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !pose_.visible)
        return;
    // The picture's fingertip is its pivot: it sits on the touch point.
    const float scale = ENGINE_CHECK(canvas) ? canvas->scaleFactor() : 1.0f;
    rect->SetAnchoredPosition(pose_.screen / std::max(scale, 0.001f));
    // A lifted finger is drawn a little larger, as nearer the eye.
    const float s = pose_.pressed ? 1.0f : 1.12f;
    transform().SetLocalScale(Vector3{s, s, 1.0f});
}

bool TutorialHand::DemoForce(Vector2& force) const
{
    if (!pose_.visible || !pose_.pressed || !slingshot || !isActiveAndEnabled())
        return false;
    return AutoplayBot::ForceForDrag(plan_.start, pose_.screen, AutoplayBot::RulesOf(*slingshot),
                                     force);
}

}  // namespace game
