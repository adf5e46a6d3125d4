#pragma once
// The bot's play-script commands:
//   jump   the bot's best jump, then run until the landing is scored or the cat falls
//   miss   a fired jump that comes down short, in the gap between the poles
#include <memory>

namespace game
{

class Harness;
class ScriptRunner;
class AutoplayBot;

// The commands share `bot` (its skill and its own random numbers).
void AddAutoplayCommands(ScriptRunner& runner, Harness& harness, std::shared_ptr<AutoplayBot> bot);

}  // namespace game
