/*
 * Gives each skin copy its own special sign on waking.
 */
#include "game/gameplay/CatBody.h"

#include "engine/core/GameObject.h"

namespace game
{

void CatBody::Awake()
{
    if (specialSignTemplate.valid())
        specialSign = &engine::Instantiate(specialSignTemplate);
}

}  // namespace game
