#pragma once
// The flags of the tailhop executable.
#include "engine/app/AppConfig.h"
#include "engine/app/CommandLine.h"

namespace game
{

engine::CommandLine GameCommandLine();
engine::AppConfig ToAppConfig(const engine::CommandLine& flags);

}  // namespace game
