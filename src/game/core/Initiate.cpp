/*
 * Builds a new object with a Fader, fills in its settings and returns a reference to that
 * component.
 */
#include "game/core/Initiate.h"

#include "engine/core/GameObject.h"
#include "game/core/Fader.h"

namespace game
{

Fader& Initiate::Fade(const std::string& scene, engine::Color col, float damp)
{
    engine::GameObject& object = engine::GameObject::Create("Fader");
    Fader& fader = object.AddComponent<Fader>();
    fader.fadeScene = scene;
    fader.fadeDamp = damp;
    fader.fadeColor = col;
    // Set once scene, speed and colour are in place.
    fader.start = true;
    return fader;
}

}  // namespace game
