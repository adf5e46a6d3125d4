#include "game/ui/EnebleProperPosterPic.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

void EnebleProperPosterPic::OnEnable()
{
    if (!catPic)
        return;
    // needs SkinsController::selectedCharacter: the picture on the selected tile's image.
    catPic->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
}

}  // namespace game
