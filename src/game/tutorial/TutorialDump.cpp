#include "game/tutorial/TutorialDump.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialShaderScript.h"

namespace game
{

void DumpTutorial(nlohmann::json& j)
{
    nlohmann::json t = nlohmann::json::object();
    t["mode"] = TutorialController::tutorialMode;
    t["step"] = TutorialController::tutorialStep;
    const TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic;
    t["state"] = spotlight ? TutorialShaderScript::StateName(spotlight->state) : "none";
    t["overlayVisible"] = spotlight && spotlight->OverlayVisible();
    t["alpha"] = spotlight ? spotlight->DrawnAlpha() : 0.0f;
    t["can"] = TutorialShaderScript::can;
    // Where the hand's finger is, in the screen pixels a play script's
    // touches use, so that a script can follow it.
    nlohmann::json hand = {{"visible", false}, {"x", 0.0f}, {"y", 0.0f}, {"pressed", false}};
    const TutorialHand* shown = engine::FindObjectOfType<TutorialHand>();
    if (shown && shown->isActiveAndEnabled() && shown->pose().visible)
        hand = {{"visible", true},
                {"x", shown->pose().screen.x},
                {"y", shown->pose().screen.y},
                {"pressed", shown->pose().pressed}};
    t["hand"] = hand;
    j["tutorial"] = t;
}

}  // namespace game
