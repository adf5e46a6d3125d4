#pragma once
// The feel of a button or toggle: the click sound, and the pressed look
// ("PointerOnButton") only while the finger that pressed it stays on it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <cstdint>

namespace engine
{
class Animator;
class Button;
class EventSystem;
class Toggle;
}  // namespace engine

namespace game
{

class ButtonAnimController : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler
{
public:
    // Handles: at a scene's end the components go in no set order, and
    // OnDestroy still reaches the button or the toggle.
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Animator> buttonAnimator;
    // The pointer data of the press in progress; null when none.
    engine::PointerEventData* buttonPressedEventData = nullptr;
    engine::Handle<engine::EventSystem> InputModule;
    std::uint32_t PointerOnButtonID = 0;

    void PlayButton();
    void PlayButton(bool isOn);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static bool IsUnder(const engine::GameObject* object, const engine::GameObject* ancestor);
    int clickListener_ = 0;
    int toggleListener_ = 0;
};

}  // namespace game
