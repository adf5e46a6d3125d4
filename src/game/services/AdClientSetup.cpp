#include "game/services/AdClientSetup.h"

#include "game/services/ServiceClients.h"
#include "game/ui/AdVideoLook.h"
#include "platform/ads/LocalRewardedVideoClient.h"

namespace game
{
namespace
{
// Deliberately never freed: it is an engine system, and the engine outlives
// every static destructor order we could pick.
platform::LocalRewardedVideoClient* localClient = nullptr;
}  // namespace

platform::LocalRewardedVideoClient& InstallLocalAdClient(platform::AdFillMode mode)
{
    if (ServiceClients::adClient == localClient)
        ServiceClients::adClient = nullptr;
    delete localClient;
    localClient = new platform::LocalRewardedVideoClient(mode);
    localClient->SetPanelStyle(AdVideoLook());
    ServiceClients::adClient = localClient;
    return *localClient;
}

void EnsureAdClient()
{
    if (!ServiceClients::adClient)
        InstallLocalAdClient(platform::AdFillMode::Fill);
}

}  // namespace game
