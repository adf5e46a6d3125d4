#include "game/tutorial/TutorialDump.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialShaderScript.h"

namespace game
{
namespace
{
constexpr engine::Vector2 kScriptScreen{720.0f, 1280.0f};
}  // namespace

void DumpTutorial(nlohmann::json& j)
{
    nlohmann::json t = nlohmann::json::object();
    t["mode"] = TutorialController::tutorialMode;
    t["step"] = TutorialController::tutorialStep;
    const TutorialShaderScript* spotlight = TutorialShaderScript::tutorialShaderScriptStatic.Get();
    t["state"] = spotlight ? TutorialShaderScript::StateName(spotlight->state) : "none";
    t["overlayVisible"] = spotlight && spotlight->OverlayVisible();
    t["alpha"] = spotlight ? spotlight->DrawnAlpha() : 0.0f;
    t["can"] = TutorialShaderScript::can;
    // Where the hand's finger is, in the screen pixels a play script's
    // touches use, so that a script can follow it.
    nlohmann::json hand = {{"visible", false}, {"x", 0.0f}, {"y", 0.0f}, {"pressed", false}};
    const TutorialHand* shown = engine::FindObjectOfType<TutorialHand>();
    if (shown && shown->isActiveAndEnabled() && shown->pose().visible)
    {
        // Scripts place touches on the 720 x 1280 reference screen (a
        // headless screen is that size; a window is scaled to it).
        const float sx = kScriptScreen.x / std::max(1, engine::Screen::width());
        const float sy = kScriptScreen.y / std::max(1, engine::Screen::height());
        hand = {{"visible", true},
                {"x", shown->pose().screen.x * sx},
                {"y", shown->pose().screen.y * sy},
                {"pressed", shown->pose().pressed}};
    }
    t["hand"] = hand;
    j["tutorial"] = t;
}

}  // namespace game
