#pragma once
// A slingshot as the scene builds it, for the tests that build a scene slice:
// its dotted line on its own object, and the guided run's hand overlay
// (hidden) that an aim hides and a new installation shows. Build it before
// the slice's EndBuild, so its Awake finds both.
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/gameplay/Slingshot.h"

namespace gametest
{

inline game::Slingshot& MakeSlingshot(game::Cat* cat = nullptr)
{
    auto& object = engine::GameObject::Create("Slingshot");
    object.AddComponent<engine::LineRenderer>();
    auto& hand = engine::GameObject::Create("TutorialObject");
    hand.SetActive(false);
    auto& sling = object.AddComponent<game::Slingshot>();
    sling.tutorialObject = &hand;
    sling.cat = cat;
    return sling;
}

}  // namespace gametest
