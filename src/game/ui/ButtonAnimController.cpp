#include "game/ui/ButtonAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "game/audio/MainMixerController.h"
#include "game/audio/SoundBank.h"

namespace game
{

void ButtonAnimController::Awake()
{
    button = GetComponent<engine::Button>();
    if (!button)
        toggle = GetComponent<engine::Toggle>();
    buttonAnimator = GetComponent<engine::Animator>();
    PointerOnButtonID = engine::Animator::StringToHash("PointerOnButton");
    InputModule = engine::EventSystem::current();
    // Attached for the component's whole life, not while active: a click
    // whose own handler closes the button's card (the offer's "No thanks",
    // the consent's answers) disables this component during that very click,
    // and a listener detached then would miss it. The event system clicks
    // only active buttons, so nothing clicks while the button is hidden.
    if (button)
        clickListener_ = button->onClick().AddListener(
            [this]
            {
                if (enabled())
                    PlayButton();
            });
    else if (toggle)
        toggleListener_ = toggle->onValueChanged().AddListener(
            [this](bool on)
            {
                if (enabled())
                    PlayButton(on);
            });
}

void ButtonAnimController::OnDisable()
{
    buttonPressedEventData = nullptr;
    // None on the games service's buttons, which take the click sound only.
    if (buttonAnimator && buttonAnimator->isActiveAndEnabled())
        buttonAnimator->SetBool(PointerOnButtonID, false);
}

void ButtonAnimController::OnDestroy()
{
    if (button && clickListener_)
        button->onClick().RemoveListener(clickListener_);
    if (toggle && toggleListener_)
        toggle->onValueChanged().RemoveListener(toggleListener_);
    clickListener_ = 0;
    toggleListener_ = 0;
}

void ButtonAnimController::PlayButton()
{
    if (game::SoundBank* bank = MainMixerController::SoundBank())
        MainMixerController::Play(bank->ButtonClick, MainMixerController::CatSounds, 1.0f);
}

void ButtonAnimController::PlayButton(bool)
{
    PlayButton();
}

void ButtonAnimController::OnPointerDown(engine::PointerEventData& data)
{
    buttonPressedEventData = &data;
}

void ButtonAnimController::OnPointerUp(engine::PointerEventData&)
{
    buttonPressedEventData = nullptr;
    if (buttonAnimator)
        buttonAnimator->SetBool(PointerOnButtonID, false);
}

bool ButtonAnimController::IsUnder(const engine::GameObject* object,
                                   const engine::GameObject* ancestor)
{
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == ancestor)
            return true;
    return false;
}

// The pressed look follows the finger: on while the object under it is the
// one that took the press (or a child of it), off as soon as it slides away.
void ButtonAnimController::Update()
{
    if (!buttonPressedEventData || !buttonAnimator)
        return;
    if (!InputModule)
        InputModule = engine::EventSystem::current();
    const engine::PointerEventData* now =
        InputModule ? InputModule->GetPointerEventData(buttonPressedEventData->pointerId())
                    : nullptr;
    const engine::GameObject* pressed = now ? now->pointerPress() : nullptr;
    if (!pressed)
        pressed = &gameObject();
    buttonAnimator->SetBool(PointerOnButtonID, now && IsUnder(now->pointerEnter(), pressed));
}

}  // namespace game
