/*
 * Drives a collectable through show, pick-up and hide, with wasReached as the shared state. Once
 * it is set, further touches and Disappear do nothing until Initialize, Appear or Reset clears it.
 */
#include "game/world/Item.h"

#include "engine/anim/Animator.h"
#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Tags.h"
#include "game/world/Spawner.h"

namespace game
{

void Item::Awake()
{
    animator = GetComponent<engine::Animator>();
    Initialize();
}

void Item::Initialize()
{
    wasReached = false;
    gameObject().SetActive(false);
}

void Item::Appear()
{
    if (wasReached)
    {
        FinishPickup();
        wasReached = false;
    }
    // A Disappear trigger still pending from the last showing would otherwise send the item away
    // as soon as it appears.
    if (ENGINE_CHECK(animator))
        animator->ResetTrigger("Disappear");
    gameObject().SetActive(true);
    if (ENGINE_CHECK(animator))
        animator->SetTrigger("Appear");
}

void Item::Disappear()
{
    // The next landing comes while a collected item is still on its way.
    if (wasReached)
        return;
    if (ENGINE_CHECK(animator))
        animator->SetTrigger("Disappear");
}

void Item::Reset()
{
    if (wasReached)
        FinishPickup();
    wasReached = false;
    transform().SetPosition(Spawner::OutsideCameraPosition);
    Initialize();
}

void Item::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (!other.CompareTag(Tags::Player) || wasReached)
        return;
    // Set before Apply, so one showing gives its effect once however often the cat touches it.
    wasReached = true;
    if (ENGINE_CHECK(animator))
        animator->SetTrigger("Pickup");
    Apply();
}

}  // namespace game
