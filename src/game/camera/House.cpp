/*
 * Start may switch on one randomly picked child body; Reuse hides them all and asks the engine for
 * another start, so a recycled house picks again.
 */
#include "game/camera/House.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Cat.h"

namespace game
{

void House::Start()
{
    const Cat* cat = GameManager::Cat();
    const int jumps = cat ? cat->JumpNumber() : 0;
    // Counts 2, 4, 6 go on; 0, odd counts and a missing cat leave the house plain.
    if (jumps <= 0 || jumps % 2 != 0 || bodies.empty())
        return;
    const int pick = engine::Random::Range(0, static_cast<int>(bodies.size()));
    if (engine::GameObject* body = bodies[static_cast<std::size_t>(pick)])
        body->SetActive(true);
}

void House::Reuse()
{
    for (engine::GameObject* body : bodies)
        if (body)
            body->SetActive(false);
    engine::Engine::Instance().StartAgain(*this);
}

}  // namespace game
