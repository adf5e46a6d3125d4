/*
 * A click only passes scene name, colour and damping to Initiate::Fade.
 */
#include "game/ui/PauseMenuBack.h"

#include "game/core/Initiate.h"
#include "game/core/Scenes.h"

namespace game
{

void PauseMenuBack::OnClick()
{
    Initiate::Fade(Scenes::MenuSceneName, engine::Color::black(), Scenes::FadeDamp);
}

}  // namespace game
