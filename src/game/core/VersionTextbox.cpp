/*
 * Reads the version once, in Start, and leaves the object untouched when it has no Text.
 */
#include "game/core/VersionTextbox.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game
{

void VersionTextbox::Start()
{
    if (auto* text = GetComponent<engine::Text>())
        text->SetText(engine::Application::version());
}

}  // namespace game
