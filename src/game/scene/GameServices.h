#pragma once
// Connects the game's services to their outside clients before the game
// scene loads: analytics into analytics.jsonl of the data directory, and the
// local rewarded-video client in the chosen fill mode.
#include <string>

#include "platform/ads/AdFillMode.h"

namespace game
{

void InstallServices(const std::string& dataDir, platform::AdFillMode adsMode);
// Drops the clients (the app is shutting down or a test ends).
void UninstallServices();

}  // namespace game
