#pragma once
// Brings the screens round to the player's saved progress when the save is
// reached late. A start that could not read it (another process held it)
// plays on the defaults: the consent question, the tutorial, 75 diamonds.
// Once PlayerPrefs reads the file its values win; from that frame the
// player's counters hold the saved ones (a collected diamond adds to the
// saved balance, never to the default one), and the game scene is built
// again from the save at the menu: at once, or when the run in progress
// ends there.
#include "engine/core/Component.h"

namespace game
{

class SavedDataReload : public engine::Component
{
public:
    void Awake() override;
    void Update() override;

private:
    unsigned seenGeneration_ = 0;
    bool reloadOwed_ = false;
};

}  // namespace game
