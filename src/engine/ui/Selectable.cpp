/*
 * Turns pointer events and the interactable flag into a selection state and shows that state as a
 * tint on the target graphic. The handlers and setters change their own field and then call
 * UpdateLook, which works the state out afresh. UpdateLook and ClearTint share tinted_ and
 * baseColor_: the graphic's own colour is saved on the first tint and written back before the
 * graphic or the transition is replaced.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine
{

namespace
{
Color Multiply(Color a, Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void Selectable::Awake()
{
    if (!targetSet_)
        targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    UpdateLook();
}

void Selectable::OnDisable()
{
    // Both flags are dropped so that a control enabled again doesn't come back looking pressed.
    pointerDown_ = false;
    pointerInside_ = false;
    ClearTint();
}

void Selectable::SetInteractable(bool value)
{
    if (interactable_ == value)
        return;
    interactable_ = value;
    if (!value)
    {
        // A press in progress ends here, so making the control interactable again doesn't show it
        // pressed. The selection is given up only if this object holds it.
        pointerDown_ = false;
        if (EventSystem* es = EventSystem::current();
            es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateLook();
}

void Selectable::SetTargetGraphic(Graphic* g)
{
    // baseColor_ belongs to the old graphic, so it must be restored before the pointer changes.
    ClearTint();
    targetGraphic_ = g;
    // Keeps Awake from replacing this choice, even a null one, with the object's own Graphic.
    targetSet_ = true;
    UpdateLook();
}

void Selectable::SetTransition(Transition t)
{
    ClearTint();
    transition_ = t;
    UpdateLook();
}

void Selectable::SetColors(const ColorBlock& c)
{
    colors_ = c;
    UpdateLook();
}

Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!interactable_)
        return SelectionState::Disabled;
    // Sliding off clears only pointerInside_, so sliding back shows Pressed again without a new
    // press.
    return pointerDown_ && pointerInside_ ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/)
{
    if (!IsInteractable())
        return;
    pointerDown_ = true;
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(&gameObject());
    UpdateLook();
}

void Selectable::OnPointerUp(PointerEventData& /*eventData*/)
{
    pointerDown_ = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
    pointerInside_ = true;
    UpdateLook();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/)
{
    pointerInside_ = false;
    UpdateLook();
}

Color Selectable::TintFor(SelectionState s) const
{
    switch (s)
    {
        case SelectionState::Pressed:
            return colors_.pressedColor;
        case SelectionState::Disabled:
            return colors_.disabledColor;
        default:
            return colors_.normalColor;
    }
}

void Selectable::UpdateLook()
{
    if (transition_ != Transition::ColorTint || !targetGraphic_ || !isActiveAndEnabled())
        return;
    const Color tint = TintFor(currentSelectionState());
    if (tint == Color::white())
    {
        ClearTint();
        return;
    }
    // Saved only on the first tint, so tints never compound: a base of 1.0 pressed at 0.8 and then
    // disabled at 0.5 gives 0.5, not 0.4.
    if (!tinted_)
        baseColor_ = targetGraphic_->color();
    tinted_ = true;
    targetGraphic_->SetColor(Multiply(baseColor_, tint));
}

void Selectable::ClearTint()
{
    if (tinted_ && targetGraphic_)
        targetGraphic_->SetColor(baseColor_);
    tinted_ = false;
}

}  // namespace engine
