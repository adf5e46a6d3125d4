#pragma once
// Switches tutorial mode on at scene start while the tutorial is pending:
// the hand-guided first run, then the spotlight through the meta game.
#include "engine/core/Component.h"

namespace engine
{
class GameObject;
}

namespace game
{

class TutorialController : public engine::Component
{
public:
    // The hand and its parts, shown with tutorial mode.
    engine::GameObject* tutorialObject = nullptr;

    // The hand-guided first run is on.
    static inline bool tutorialMode = false;
    // Landings scored in the guided run (written by Player, read by the slingshot).
    static inline int tutorialStep = 0;

    void Awake() override;
    void Start() override;
};

}  // namespace game
