/*
 * Start looks up the tile's animator and button controller and subscribes to the scroll view's
 * drag end; OnDestroy unsubscribes. The event reaches each subscribed tile, touched or not, so the
 * reset must do no harm to an idle one.
 */
#include "game/meta/ResetStateOnScroll.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "game/meta/DragHandler.h"
#include "game/ui/ButtonAnimController.h"

namespace game
{
namespace
{
template <typename T>
T* OnSelfOrParent(engine::Transform& t)
{
    // Starts at the object itself and climbs to the root, so the nearest component wins; null when
    // there is none.
    for (engine::Transform* p = &t; p; p = p->parent())
        if (T* c = p->gameObject().GetComponent<T>())
            return c;
    return nullptr;
}
}  // namespace

void ResetStateOnScroll::Start()
{
    animator_ = OnSelfOrParent<engine::Animator>(transform());
    buttonAnim_ = OnSelfOrParent<ButtonAnimController>(transform());
    pointerOnButton_ = engine::Animator::StringToHash("PointerOnButton");
    pointerDown_ = engine::Animator::StringToHash("PointerDown");
    clicked_ = engine::Animator::StringToHash("Clicked");
    // The scroll view this tile scrolls with: the nearest one above it.
    for (engine::Transform* p = transform().parent(); p && !dragHandler_; p = p->parent())
        if (p->gameObject().name() == ScrollViewName)
            dragHandler_ = p->gameObject().GetComponent<DragHandler>();
    // The listener captures this, so it must be removed before the tile goes; the id kept here is
    // what OnDestroy passes back.
    if (ENGINE_CHECK(dragHandler_))
        listener_ = dragHandler_->OnDragEnd.AddListener([this](DragHandler&) { OnScrollEnded(); });
}

void ResetStateOnScroll::OnDestroy()
{
    // At a scene's end the scroll view may go first.
    if (dragHandler_ && listener_)
        dragHandler_->OnDragEnd.RemoveListener(listener_);
    dragHandler_ = nullptr;
}

void ResetStateOnScroll::OnScrollEnded()
{
    if (ENGINE_CHECK(animator_))
    {
        // Each parameter is looked up first, so an animator that lacks some of them still has the
        // others reset. An unconsumed trigger would otherwise stay set and play the click later.
        if (animator_->HasParameter("Clicked"))
            animator_->ResetTrigger(clicked_);
        if (animator_->HasParameter("PointerDown"))
            animator_->SetBool(pointerDown_, false);
        if (animator_->HasParameter("PointerOnButton"))
            animator_->SetBool(pointerOnButton_, false);
    }
    if (ENGINE_CHECK(buttonAnim_))
    {
        // Drops the remembered press before the controller is enabled again, so it resumes without
        // one.
        buttonAnim_->buttonPressedEventData = nullptr;
        buttonAnim_->SetEnabled(true);
    }
}

}  // namespace game
