/*
 * On each enable, copies the sprite of the selected character's preview onto the poster's picture,
 * and leaves the picture as it was when there is none.
 */
#include "game/ui/EnebleProperPosterPic.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/meta/CharacterSelect.h"
#include "game/meta/SkinsController.h"

namespace game
{

void EnebleProperPosterPic::OnEnable()
{
    if (!ENGINE_CHECK(catPic))
        return;
    // No tile picked yet: the poster keeps the default character.
    const CharacterSelect* selected = SkinsController::selectedCharacter.Get();
    if (selected && ENGINE_CHECK(selected->CharacterPreview) &&
        selected->CharacterPreview->sprite())
        catPic->SetSprite(selected->CharacterPreview->sprite());
    // Also reached without a selection, so the default picture is scaled alike.
    catPic->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
}

}  // namespace game
