#include "game/world/AutoplayCommands.h"

#include "game/scene/ScriptRunner.h"
#include "game/world/AutoplayBot.h"

namespace game
{

namespace
{
// Only a jump that cannot be made stops the script; how a made jump ends
// (landed or fell) is game play, read back with "dump" or "until".
bool Report(AutoplayBot::Outcome outcome, std::string& error)
{
    if (outcome != AutoplayBot::Outcome::NotPossible)
        return true;
    error = "the cat cannot jump now (no live run, or not at rest)";
    return false;
}
}  // namespace

void AddAutoplayCommands(ScriptRunner& runner, Harness& harness, std::shared_ptr<AutoplayBot> bot)
{
    runner.AddCommand("jump", [&harness, bot](const std::vector<std::string>&, std::string& error)
                      { return Report(bot->Jump(harness), error); });
    runner.AddCommand("miss", [&harness, bot](const std::vector<std::string>&, std::string& error)
                      { return Report(bot->Miss(harness), error); });
}

}  // namespace game
