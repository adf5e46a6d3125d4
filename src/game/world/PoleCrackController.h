#pragma once
// Plays the crack and fall sounds the platform's animations ask for. Poles
// that have scrolled out of view to the left stay silent.
#include "engine/core/Component.h"

namespace game
{

class PoleCrackController : public engine::Component
{
public:
    bool randomize = true;

    void PlayCrack(int crackNum);
    void PlayFall();

private:
    bool IsInView() const;
};

}  // namespace game
