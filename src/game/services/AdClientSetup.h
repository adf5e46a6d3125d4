#pragma once
// The local rewarded-video client the game uses when no other is set: one
// per process, replaced (with a fresh state) by each call.
#include "platform/ads/AdFillMode.h"

namespace platform
{
class LocalRewardedVideoClient;
}

namespace game
{

platform::LocalRewardedVideoClient& InstallLocalAdClient(platform::AdFillMode mode);
// Installs the local client in fill mode unless a client is already set.
void EnsureAdClient();

}  // namespace game
