/*
 * Takes a snapshot of the cat and its slingshot and writes it into the caller's JSON object,
 * leaving keys other than "cat" and "slingshot" alone. Without a cat it writes nothing.
 */
#include "game/gameplay/GameplayDump.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/gameplay/Cat.h"
#include "game/gameplay/Slingshot.h"

namespace game
{

void DumpGameplay(nlohmann::json& j)
{
    Cat* cat = GameManager::Cat();
    if (!cat)
        return;
    const engine::Vector3 p = cat->transform().position();
    // A cat without a rigidbody reports zero velocity.
    const engine::Vector2 v =
        cat->CatRigidbody() ? cat->CatRigidbody()->velocity() : engine::Vector2{};
    j["cat"] = {{"x", p.x},
                {"y", p.y},
                {"vx", v.x},
                {"vy", v.y},
                {"isFalling", cat->IsFalling()},
                {"canJump", cat->CanJump()}};
    // The slingshot is reached through the cat, and its key is left out when the cat has none.
    if (Slingshot* sling = cat->Slingshot())
        j["slingshot"] = {
            {"enabled", sling->enabled()},
            {"isAiming", sling->isAiming},
            {"distance", sling->distance},
            {"angle", sling->Angle()},
            {"firedWithForce", {{"x", sling->FiredWithForce.x}, {"y", sling->FiredWithForce.y}}}};
}

}  // namespace game
