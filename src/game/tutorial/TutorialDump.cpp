/*
 * Gathers the tutorial's static flags and, when one exists, the spotlight's drawn state.
 */
#include "game/tutorial/TutorialDump.h"

#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialShaderScript.h"

namespace game
{

void DumpTutorial(nlohmann::json& j)
{
    nlohmann::json t = nlohmann::json::object();
    t["mode"] = TutorialController::tutorialMode;
    t["step"] = TutorialController::tutorialStep;
    // Without a spotlight the state is "none", the overlay counts as hidden and alpha is 0; mode,
    // step and can are static and need no object.
    const TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic;
    t["state"] = spotlight ? TutorialShaderScript::StateName(spotlight->state) : "none";
    t["overlayVisible"] = spotlight && spotlight->OverlayVisible();
    t["alpha"] = spotlight ? spotlight->DrawnAlpha() : 0.0f;
    t["can"] = TutorialShaderScript::can;
    j["tutorial"] = t;
}

}  // namespace game
