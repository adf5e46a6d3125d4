/*
 * Logs the press and asks the ads controller for a rewarded video; with no controller, nothing
 * follows the log line.
 */
#include "game/meta/ShopPanelScript.h"

#include "engine/core/Log.h"
#include "game/services/AdsController.h"

namespace game
{

void ShopPanelScript::WatchAdForGems()
{
    engine::Log::Info("EVENT_TRACK showing rewarded video to get gems ShopPanelScript");
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardedVideo(AdsController::RewardedVidType::gemsForAd);
}

}  // namespace game
