#pragma once
// Base of the controls (Button, Toggle): interactable or not, and a pressed
// look that shows while the finger that pressed the control stays over it and
// goes back to normal when the finger slides off (and returns when it slides
// back). Pressing an interactable control makes it the EventSystem's
// selected object.
//
// The look is a colour tint multiplied into the target graphic (by default
// the Graphic on the same object). The graphic's own colour is kept aside
// while tinted and put back on return to normal.
#include "engine/core/Component.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine
{

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint
    };
    enum class SelectionState
    {
        Normal,
        Pressed,
        Disabled
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and its object active and the component enabled.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    Graphic* targetGraphic() const { return targetGraphic_; }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    // Brings the target graphic's tint in line with the current state.
    void UpdateLook();

private:
    Color TintFor(SelectionState s) const;
    void ClearTint();

    bool interactable_ = true;
    Graphic* targetGraphic_ = nullptr;
    bool targetSet_ = false;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_{};
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool tinted_ = false;
    Color baseColor_{};
};

}  // namespace engine
