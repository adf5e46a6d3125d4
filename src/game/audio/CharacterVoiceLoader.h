#pragma once
// Gives the sound bank the chosen cat's own jump voice. Making a voice takes
// several milliseconds, so one not made yet is made in the frame after the
// scene's first, once the menu is up, long before the first jump; a voice
// the shop chose meanwhile is kept.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game
{

class CharacterVoiceLoader : public engine::Component
{
public:
    int skinNumber = 1;  // "cat_01" is 1

    void Start() override;

private:
    void Apply();
    engine::Routine MakeNextFrame();
};

}  // namespace game
