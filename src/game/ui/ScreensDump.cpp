/*
 * Gathers the state of the screens into one JSON object by looking up the live controllers, with
 * an empty name, zero or false for whatever is absent.
 */
#include "game/ui/ScreensDump.h"

#include "engine/core/GameObject.h"
#include "game/services/AdsController.h"
#include "game/services/ServiceClients.h"
#include "game/ui/GUIController.h"
#include "game/ui/GamePlayPanelController.h"
#include "platform/ads/LocalRewardedVideoClient.h"

namespace game
{

nlohmann::json DumpScreens()
{
    nlohmann::json j;
    auto* gui = engine::FindObjectOfType<GUIController>(true);
    j["activePanel"] = gui && gui->currentActivePanel ? gui->currentActivePanel->name() : "";
    j["historyDepth"] = gui ? gui->historyDepth() : 0;
    auto* gameplay = engine::FindObjectOfType<GamePlayPanelController>(true);
    j["continueOfferShown"] = gameplay && gameplay->continueOfferShown();
    bool showing = false;
    // The local client answers for itself when it is the one in use; AdStarted is read only with
    // another client or none.
    if (auto* local = dynamic_cast<platform::LocalRewardedVideoClient*>(ServiceClients::adClient))
        showing = local->videoShowing();
    else if (AdsController* ads = AdsController::Instance())
        showing = ads->AdStarted;
    j["adShowing"] = showing;
    return j;
}

}  // namespace game
