/*
 * Owns the one local games service and publishes it through ServiceClients::gamesService. Each
 * install deletes the previous service first, so a reference returned by an earlier install must
 * not be used afterwards.
 */
#include "game/services/GamesServiceSetup.h"

#include "engine/core/GameObject.h"
#include "game/services/GamesServiceIds.h"
#include "game/services/ServiceClients.h"
#include "game/ui/ButtonAnimController.h"
#include "platform/games/LocalGamesService.h"

namespace game
{
namespace
{
platform::LocalGamesService* localService = nullptr;
}  // namespace

platform::LocalGamesService& InstallLocalGamesService(platform::GamesServiceMode mode,
                                                      const std::string& dataDir,
                                                      std::uint64_t seed)
{
    UninstallLocalGamesService();
    localService = new platform::LocalGamesService(GamesServiceIds::Catalog(), mode, seed);
    localService->Open(dataDir);
    // The service's screens click like the game's own buttons.
    localService->SetButtonFeel([](engine::GameObject& button)
                                { button.AddComponent<ButtonAnimController>(); });
    // Published last, once the data is open and the button hook is set.
    ServiceClients::gamesService = localService;
    return *localService;
}

void UninstallLocalGamesService()
{
    // Cleared only if it still points at this service, so another client put there stays. Deleting
    // null does nothing, which lets install call this the first time.
    if (ServiceClients::gamesService == localService)
        ServiceClients::gamesService = nullptr;
    delete localService;
    localService = nullptr;
}

platform::LocalGamesService* LocalGamesServiceInstance()
{
    return ServiceClients::gamesService == localService ? localService : nullptr;
}

}  // namespace game
