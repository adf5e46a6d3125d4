#pragma once
// Declared ahead of its subsystem; filled in with it. What the skins shop
// reads and sets of the tutorial spotlight: its state, the fade progress and
// the mark that the next press of the buy button is the tutorial purchase.
#include "engine/core/Component.h"

namespace game
{

class CharacterSelect;

class TutorialShaderScript : public engine::Component
{
public:
    enum class TUTORIAL_STATE : int
    {
        REWARD = 0,
        TRANSITION_REWARD_STORE = 1,
        STORE = 2,
        TRANSITION_STORE_STORE_BIG = 3,
        STORE_BIG = 4,
        STORE_BIG_BUY = 5,
        PREVIEW = 6,
        BUY = 7,
        DISMISS_BY_FADE = 8,
        NOTHING = 9
    };

    TUTORIAL_STATE state = TUTORIAL_STATE::REWARD;
    // The tile the tutorial selects for the first purchase.
    CharacterSelect* secondCharacter = nullptr;

    // The one overlay, set when it starts.
    static inline TutorialShaderScript* tutorialShaderScriptStatic = nullptr;
    // The next press of the buy button is the tutorial purchase.
    static inline bool can = false;
    // The fade's progress; 0 starts a fade from full opacity.
    static inline float valEnlarge = 0.0f;

    void OnDestroy() override
    {
        if (tutorialShaderScriptStatic == this)
            tutorialShaderScriptStatic = nullptr;
    }
};

}  // namespace game
