#pragma once
// Declared ahead of its subsystem; filled in with it.
#include "engine/core/Component.h"

namespace game
{

class TutorialController : public engine::Component
{
public:
    // The hand-guided first run is on.
    static inline bool tutorialMode = false;
    // Landings scored in the guided run (written by Player, read by the slingshot).
    static inline int tutorialStep = 0;
};

}  // namespace game
