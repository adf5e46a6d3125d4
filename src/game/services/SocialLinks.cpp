/*
 * Builds the game's outgoing links and passes them through one gate, OpenOwn, which compares the
 * whole address with the known ones before the host sees it.
 */
#include "game/services/SocialLinks.h"

#include "engine/core/Log.h"
#include "game/services/ServiceClients.h"
#include "platform/host/IHostClient.h"

namespace game
{

std::string SocialLinks::StoreUrl()
{
    platform::IHostClient* host = ServiceClients::host;
    // Without a host the address ends in a bare "id="; OpenOwn does not accept that one, as it
    // asks for a non-empty identifier first.
    const std::string id = host ? host->StoreIdentifier() : std::string();
    return "https://play.google.com/store/apps/details?id=" + id;
}

void SocialLinks::OpenFacebook()
{
    platform::IHostClient* host = ServiceClients::host;
    if (!host)
        return;
    bool installed = false;
    std::string error;
    if (!host->IsAppInstalled(SocialAppPackage, installed, error))
    {
        engine::Log::Error("Facebook package manager: " + error);
        // A failed query may have written to the flag, so it is reset and the web page is chosen.
        installed = false;
    }
    OpenOwn(installed ? FacebookAppUrl : FacebookWebUrl, installed);
}

bool SocialLinks::OpenOwn(const std::string& url, bool socialAppInstalled)
{
    platform::IHostClient* host = ServiceClients::host;
    // The match is exact: a known address with one extra character is refused.
    const bool own = url == FacebookWebUrl || url == GamePageUrl ||
                     (socialAppInstalled && url == FacebookAppUrl) ||
                     (host && !host->StoreIdentifier().empty() && url == StoreUrl());
    if (!own)
    {
        engine::Log::Warning("Links: refused to open an address that is not the game's own");
        return false;
    }
    if (!host)
        return false;
    // True means that the address was handed to the host, not that a page opened.
    host->OpenUrl(url);
    return true;
}

}  // namespace game
