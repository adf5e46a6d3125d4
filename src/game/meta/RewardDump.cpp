/*
 * Gathers the daily reward's live state and saved time into one JSON object and stores it in the
 * caller's `j` under "reward", replacing what that key held. The controller is looked up on each
 * call; without one the same keys are written with false, empty or 0.
 */
#include "game/meta/RewardDump.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/SharedData.h"
#include "game/meta/DailyRewardController.h"
#include "game/meta/RewardDiamondsController.h"

namespace game
{

void DumpReward(nlohmann::json& j)
{
    nlohmann::json r = nlohmann::json::object();
    auto* reward = engine::FindObjectOfType<DailyRewardController>(true);
    auto* shower = reward ? reward->RewardDiamondsController.Get() : nullptr;
    r["due"] = reward && reward->IsDue();
    r["text"] = reward && reward->buttonText ? reward->buttonText->text() : "";
    r["noticeShown"] = reward && reward->NoticeShown();
    r["showerRunning"] = shower && shower->showerRunning();
    r["activeDiamonds"] = shower ? shower->activeDiamonds : 0;
    // Read without the getter, which would create the key.
    r["lastRewardTime"] = engine::PlayerPrefs::GetString(SharedData::LAST_REWARD_TIME, "");
    j["reward"] = r;
}

}  // namespace game
