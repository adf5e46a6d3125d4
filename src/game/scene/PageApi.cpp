/*
 * Answers a browser page's questions about the running game, using the same state dump and object
 * lookup as the harness and the autoplay bot's planning. The PageApi functions return strings by
 * value. Under Emscripten, C functions wrap them, each keeping its answer in a static string of
 * its own, because a pointer into a temporary would dangle once the call returned.
 */
#include "game/scene/PageApi.h"

#include <nlohmann/json.hpp>

#include "engine/i18n/Localization.h"
#include "game/scene/Harness.h"
#include "game/scene/StateDump.h"
#include "game/world/AutoplayBot.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace game
{

namespace
{
nlohmann::json Point(engine::Vector2 p)
{
    return {{"x", p.x}, {"y", p.y}};
}
}  // namespace

std::string PageApi::State()
{
    return DumpState().dump();
}

std::string PageApi::ObjectCentre(const std::string& name)
{
    engine::Vector2 centre;
    const engine::GameObject* object = Harness::FindActive(name);
    // Not found also covers an active object that cannot be placed: it has no UI rectangle and
    // there is no main camera.
    if (!object || !Harness::ScreenCentre(*object, centre))
        return R"({"found":false})";
    nlohmann::json out = Point(centre);
    out["found"] = true;
    return out.dump();
}

std::string PageApi::PlanJump(bool miss)
{
    // Made anew for each question, so the bot object holds nothing from an earlier plan.
    AutoplayBot bot(1.0f, 1);
    AutoplayDrag drag;
    // Readiness is tested first and stops the expression, so no plan is made when a jump is not
    // possible; `drag` is read only after a plan succeeds.
    if (!AutoplayBot::ReadyToJump() || !(miss ? bot.PlanMiss(drag) : bot.PlanJump(drag)))
        return R"({"ok":false})";
    return nlohmann::json{{"ok", true}, {"start", Point(drag.start)}, {"end", Point(drag.end)}}
        .dump();
}

std::string PageApi::Text(const std::string& term)
{
    return engine::Localization::Get(term);
}

}  // namespace game

#if defined(__EMSCRIPTEN__)
// Each answer stays valid until the next call of the same function.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tailhop_state()
{
    static std::string out;
    out = game::PageApi::State();
    return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tailhop_object_centre(const char* name)
{
    static std::string out;
    out = game::PageApi::ObjectCentre(name ? name : "");
    return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tailhop_plan_jump()
{
    static std::string out;
    out = game::PageApi::PlanJump();
    return out.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* tailhop_plan_miss()
{
    static std::string out;
    out = game::PageApi::PlanJump(true);
    return out.c_str();
}
#endif

#if defined(__EMSCRIPTEN__)
extern "C" EMSCRIPTEN_KEEPALIVE const char* tailhop_text(const char* term)
{
    static std::string out;
    // A std::string must not be built from a null pointer, so a null term is looked up as empty
    // text.
    out = game::PageApi::Text(term ? term : "");
    return out.c_str();
}
#endif
