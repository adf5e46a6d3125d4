#pragma once
// The cat's part of the game scene: the cat "Cat" (its body, the active
// skin as its only child, the Cat component with its two materials) and the
// slingshot "Slingshot" with its dotted line. Sets refs.cat; needs
// refs.managerObject (the skin templates) and refs.mainCamera (the sound
// bank, for the skin's voice).
namespace game
{

struct SceneRefs;

void BuildCat(SceneRefs& refs);

}  // namespace game
