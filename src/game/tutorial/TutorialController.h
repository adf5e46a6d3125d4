#pragma once
// Switches tutorial mode on at scene start while the tutorial is pending:
// the hand-guided first run, then the spotlight through the meta game.
// During the hand-guided steps it shows the hand and its caption while the
// cat waits on its pole, hides them while the player aims, and brings them
// back after a release that fired nothing or a while without a touch. A fall
// before the first landing starts the guided run again from the first pole.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class GameObject;
}

namespace game
{

class TutorialController : public engine::Component
{
public:
    // Seconds without a touch, the cat ready to jump, before the hand shows again.
    static constexpr float HandAgainAfterSeconds = 4.0f;

    // The hand and its caption, shown with tutorial mode.
    engine::Handle<engine::GameObject> tutorialObject;

    // The hand-guided first run is on.
    static inline bool tutorialMode = false;
    // Landings scored in the guided run (written by Player, read by the slingshot).
    static inline int tutorialStep = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The slingshot's report of a drag that ended without a launch.
    static void ReleaseFiredNothing();
    // A fall of the guided run before its first landing: the run goes on
    // from the first pole with the hand, no continue offer, nothing spent.
    // False when the fall ends the guided run as usual.
    static bool RestartGuidedRun();
    // The hand-guided steps are under way (the hook draws the hand's arc).
    static bool Guiding();

private:
    void ShowHand(bool shown);
    void EndTourAtARun();

    float idleSeconds_ = 0.0f;
    static inline bool handWanted_ = false;
};

}  // namespace game
