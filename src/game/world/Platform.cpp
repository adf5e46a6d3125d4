/*
 * Undoes by hand what the platform's animations changed, then resets the animator, so a pooled
 * copy starts clean.
 */
#include "game/world/Platform.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

void Platform::Restore()
{
    // The values of the "Reset" clip, and the speed the warning stretched.
    transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform().SetLocalRotation(0.0f);
    if (ENGINE_CHECK(warn))
    {
        // Only the alpha is cleared; the warning sprite keeps its tint for the next time it fades
        // in.
        engine::Color c = warn->color();
        c.a = 0.0f;
        warn->SetColor(c);
    }
    if (ENGINE_CHECK(crack))
        crack->SetSprite(nullptr);
    if (ENGINE_CHECK(cap))
        cap->SetEnabled(true);
    if (auto* animator = GetComponent<engine::Animator>())
    {
        animator->SetSpeed(1.0f);
        animator->Rebind();
    }
}

}  // namespace game
